#pragma once
// What a loaded record may hold. A record that decodes can still carry numbers the game
// cannot play with: a pile count of two billion allocates until the process dies, a level
// below 1 never arms a step again, a stage 99 has no table. Every record read from the store
// or from an import passes through Sanitise, the one place that knows these ranges: at load
// each value out of range is moved to the nearest value the game holds (and logged), and
// `save import` refuses a file in which Sanitise would change anything.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "game/save/save_records.h"

namespace game {

class DataManager;
class VariableManager;

struct SaveBounds {
  // Stage numbers 1 ... stageCount: the stages that ship with a progress table.
  int32_t stageCount = 1;
  // Progress steps of a stage; its level runs from 1 to steps + 1 (every step done).
  std::function<int32_t(int32_t stageNo)> stepCount;
  // The most fish a fishing seat's pile and the most ingredients a chef seat's pile can hold
  // at the highest storage upgrade.
  int32_t fishingPile = 12;
  int32_t cookPile = 12;
  // Dirty plates one chair's pile holds (ChairDishMaxCount).
  int32_t chairDishes = 10;
  // Pieces of one tuna (TunaPieceCount).
  int32_t tunaPieces = 8;
  // Money bundles waiting at a counter. The pile shows 60; what does not fit waits in the
  // save for the player to collect. Far above what a counter gathers while the player is
  // away, far below what would print money.
  int32_t moneyBundles = 10000;
  // Money one customer pays: at the counter the bill becomes bundles on that same pile, one
  // object each, so a bill beyond what the pile holds would make millions of them at once.
  int32_t bill = 100000;
};

// The ranges the shipped tables and tunables give.
SaveBounds BoundsFrom(const DataManager& data, const VariableManager& variables);

// One value Sanitise changed: "DishStackList[0]" was "2147483647", now "10", allowed "0 ... 10".
struct BoundsChange {
  std::string member;
  std::string was;
  std::string now;
  std::string allowed;
};

// Numbered things in a stage are named with two digits ("FishHire_01"), so no stage has more
// than 99 of a kind; lists addressed by such a number never need more entries.
inline constexpr int32_t kMaxNumbered = 99;
// Lists of things that are not numbered that way (opened interactions, dishes on the belts).
inline constexpr int32_t kMaxListEntries = 999;

std::vector<BoundsChange> Sanitise(UserData& data, const SaveBounds& bounds);
// `stageNo` is the 1-based number of the stage the record belongs to.
std::vector<BoundsChange> Sanitise(StageData& data, int32_t stageNo, const SaveBounds& bounds);
std::vector<BoundsChange> Sanitise(StagePublicData& data, const SaveBounds& bounds);

// Logs what Sanitise changed in the record stored under `key`, one line per value (a flood of
// changes in one record ends with a count of the rest).
void LogChanges(const std::string& key, const std::vector<BoundsChange>& changes);

}  // namespace game
