/*
 * Moves the values of a saved record into the ranges the game can hold and notes what was changed.
 * BoundsFrom derives the limits from game data and variables, a Sanitise overload applies them to
 * one record in place through a Checker, and LogChanges writes the resulting list to the log.
 * Order matters for parallel lists: they must be equally long before their pairs are filtered.
 */
#include "game/save/save_bounds.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>

#include <fmt/format.h>

#include "engine/core/log.h"
#include "game/core/variable_manager.h"
#include "game/data/data_manager.h"
#include "game/stations/worker_upgrade_type.h"

namespace game {

namespace {

constexpr int32_t kIntMax = std::numeric_limits<int32_t>::max();

// An upper end of kIntMax reads as no limit: 0 and kIntMax give "0 or more", while 1 and 5 give "1
// ... 5".
std::string Range(int64_t lo, int64_t hi) {
  return hi == kIntMax ? fmt::format("{} or more", lo) : fmt::format("{} ... {}", lo, hi);
}

// Collects the changes of one record while its members are moved into range.
class Checker {
 public:
  // Grows in the order of the checks. Sanitise moves it out at the end, so one Checker serves one
  // record.
  std::vector<BoundsChange> changes;

  // The caller must keep lo <= hi, which std::clamp requires. A value of -5 with the range 0 to 4
  // becomes 0 and adds one change; a value already in range adds none.
  void Int(const std::string& member, int32_t& v, int32_t lo, int32_t hi) {
    const int32_t clamped = std::clamp(v, lo, hi);
    if (clamped == v) return;
    // Recorded before the assignment, while v still holds the old number.
    changes.push_back({member, std::to_string(v), std::to_string(clamped), Range(lo, hi)});
    v = clamped;
  }

  void Seconds(const std::string& member, float& v) {
    // The finite test is needed for infinity, which would pass v >= 0. NaN, infinity and negative
    // times all become 0; there is no upper limit.
    if (std::isfinite(v) && v >= 0.0f) return;
    changes.push_back({member, fmt::format("{}", v), "0", "0 or more seconds"});
    v = 0.0f;
  }

  // Trims a list to `most` entries and moves each entry into lo ... hi.
  void List(const std::string& member, std::vector<int32_t>& list, int32_t most, int32_t lo, int32_t hi) {
    // Cut first, so entries beyond the limit are reported once as a shorter length and not one by
    // one.
    Length(member, list, most);
    for (size_t i = 0; i < list.size(); ++i) Int(fmt::format("{}[{}]", member, i), list[i], lo, hi);
  }

  void Length(const std::string& member, std::vector<int32_t>& list, int32_t most) {
    if (list.size() <= size_t(most)) return;
    changes.push_back({member, fmt::format("{} entries", list.size()), fmt::format("{} entries", most),
                       fmt::format("at most {} entries", most)});
    // Only ever shrinks, since shorter lists have already returned. Entries are lost from the end.
    list.resize(size_t(most));
  }

  // Entries that must lie in lo ... hi and appear once; others are dropped, not moved, since
  // a moved entry would name another thing.
  void Set(const std::string& member, std::vector<int32_t>& list, int32_t most, int32_t lo, int32_t hi) {
    // With the range 1 to 5 and room for all, the list 3, 9, 3, 2 becomes 3, 2: the 9 is out of
    // range and the second 3 is already kept. The order of the kept entries does not change.
    std::vector<int32_t> kept;
    for (size_t i = 0; i < list.size(); ++i) {
      const int32_t v = list[i];
      const bool inRange = v >= lo && v <= hi;
      const bool again = std::find(kept.begin(), kept.end(), v) != kept.end();
      if (inRange && !again && kept.size() < size_t(most)) {
        kept.push_back(v);
        continue;
      }
      // The index is the position in the list as it came in, not in the kept one. The reason is
      // chosen in turn: a repeat first, then a full list for a value in range, then the range
      // itself.
      changes.push_back({fmt::format("{}[{}]", member, i), std::to_string(v), "left out",
                         again ? "each once" : inRange ? fmt::format("at most {} entries", most) : Range(lo, hi)});
    }
    list = std::move(kept);
  }

  // Keys of a parallel list that must lie in lo ... hi and appear once: an entry that does not
  // goes with its value, so that no value moves onto another key.
  void Keys(const std::string& member, std::vector<int32_t>& keys, std::vector<int32_t>& values, int32_t most,
            int32_t lo, int32_t hi) {
    // With the range 0 to 49, keys 3, 60, 5 and values 2, 4, 1 become keys 3, 5 and values 2, 1,
    // so the 1 still belongs to key 5.
    std::vector<int32_t> keptKeys, keptValues;
    for (size_t i = 0; i < keys.size(); ++i) {
      const int32_t k = keys[i];
      const bool inRange = k >= lo && k <= hi;
      const bool again = std::find(keptKeys.begin(), keptKeys.end(), k) != keptKeys.end();
      if (inRange && !again && keptKeys.size() < size_t(most)) {
        keptKeys.push_back(k);
        // Read without a length check, so values must be at least as long as keys. Sanitise calls
        // Align beforehand for this.
        keptValues.push_back(values[i]);
        continue;
      }
      changes.push_back({fmt::format("{}[{}]", member, i), std::to_string(k), "left out with its count",
                         again ? "each once" : inRange ? fmt::format("at most {} entries", most) : Range(lo, hi)});
    }
    keys = std::move(keptKeys);
    values = std::move(keptValues);
  }

  // Parallel lists keyed by the first: the second is made as long as the first.
  void Align(const std::string& member, const std::vector<int32_t>& keys, std::vector<int32_t>& values,
             int32_t filler) {
    if (values.size() == keys.size()) return;
    changes.push_back({member, fmt::format("{} entries", values.size()), fmt::format("{} entries", keys.size()),
                       "as many entries as its key list"});
    // The filler goes only into added entries: three keys with the single value 7 and filler 0
    // give 7, 0, 0. A list that is too long loses its tail.
    values.resize(keys.size(), filler);
  }

  // A worker list holds one entry per seated worker, each the worker kind's number.
  void Workers(const std::string& member, std::vector<int32_t>& list, int32_t kind) {
    Length(member, list, kMaxNumbered);
    // Both limits are the same number, so a wrong entry is replaced and the worker stays: with
    // kind 4, the list 4, 2, 4 becomes 4, 4, 4.
    for (size_t i = 0; i < list.size(); ++i) Int(fmt::format("{}[{}]", member, i), list[i], kind, kind);
  }
};

// These repeat the number ranges of PickupObjectType and have to change together with them.
constexpr int32_t kFirstDish = 50;
constexpr int32_t kLastDish = 999;
constexpr int32_t kLastIngredient = 49;

}  // namespace

SaveBounds BoundsFrom(const DataManager& data, const VariableManager& variables) {
  SaveBounds b;
  const auto& progress = data.StageProgressDictionary();
  b.stageCount = data.ShippedStageCount();
  std::map<int32_t, int32_t> steps;
  for (const auto& [stageNo, map] : progress) steps[stageNo] = int32_t(map.Size());
  // Captures its own copy of the step counts, so the function does not depend on the DataManager
  // staying alive.
  b.stepCount = [steps](int32_t stageNo) {
    auto it = steps.find(stageNo);
    // A stage without progress data counts as having no steps, which leaves 1 as the only StageLv
    // that Sanitise accepts.
    return it == steps.end() ? 0 : it->second;
  };
  // Takes the largest ability over all levels of an upgrade, because the save may come from any of
  // them. The fallback is the default already in b.
  auto highest = [&](WorkerUpgradeType type, int32_t fallback) {
    const auto* levels = data.WorkerUpgradeDictionary().Find(type);
    if (!levels) return fallback;
    float most = 0.0f;
    for (const auto& [lv, ability] : *levels) most = std::max(most, ability);
    // The limits are tested before rounding, so the result fits an int32_t: 4.6 gives 5, while 0.5
    // gives the fallback.
    return most >= 1.0f && most < 1e6f ? int32_t(std::lround(most)) : fallback;
  };
  b.fishingPile = highest(WorkerUpgradeType::FishingStorageUp, b.fishingPile);
  b.cookPile = highest(WorkerUpgradeType::CookStorageUp, b.cookPile);
  // A negative setting becomes 0, so the range that starts at 0 in Sanitise never runs backwards.
  b.chairDishes = std::max(variables.ChairDishMaxCount, 0);
  b.tunaPieces = std::max(variables.TunaPieceCount, 0);
  // Multiplied in 64 bits and then capped, as the product can exceed an int32_t: 100000 bundles of
  // 50000 would make 5000000000 and are stored as kIntMax.
  b.bill = int32_t(std::min<int64_t>(int64_t(b.moneyBundles) * std::max(variables.MoneyPerBundle, 1), kIntMax));
  return b;
}

std::vector<BoundsChange> Sanitise(UserData& d, const SaveBounds& b) {
  Checker c;
  c.Int("ABTest", d.ABTest, 0, 4);
  // 0 is what a new record holds before Load makes it 1; Load does that itself.
  if (d.CurrentStageNo != 0) c.Int("CurrentStageNo", d.CurrentStageNo, 1, b.stageCount);
  c.Int("Money", d.Money, 0, kIntMax);
  c.Seconds("PlayTime", d.PlayTime);
  c.Seconds("PrevRetentionPlayTime", d.PrevRetentionPlayTime);
  c.Int("Record", d.Record, 0, kIntMax);
  c.Int("Day", d.Day, 0, kIntMax);
  // Each stage number may appear once, so the number of stages is both the highest entry and the
  // greatest length.
  c.Set("OpenStageList", d.OpenStageList, b.stageCount, 1, b.stageCount);
  // The explicit move matters: changes is a member of c, so a plain return would copy it.
  return std::move(c.changes);
}

std::vector<BoundsChange> Sanitise(StageData& d, int32_t stageNo, const SaveBounds& b) {
  Checker c;
  // Without a stepCount function, or with a negative result, the stage is treated as having no
  // steps.
  const int32_t steps = b.stepCount ? std::max(b.stepCount(stageNo), 0) : 0;
  // One level past the last step is allowed: ten steps accept 1 to 11.
  c.Int("StageLv", d.StageLv, 1, steps + 1);
  c.Seconds("StepTime", d.StepTime);
  c.Int("MoneyStackCount", d.MoneyStackCount, 0, b.moneyBundles);
  // Kinds of 49 and below are left over from older saves; the loader drops them quietly.
  c.Set("OpenSushiMenuList", d.OpenSushiMenuList, kMaxNumbered, 0, kLastDish);
  // Only the length is limited here and for PayToOpenNoList; the numbers themselves stay as they
  // are.
  c.Length("OpenInteractionList", d.OpenInteractionList, kMaxListEntries);
  c.Length("PayToOpenNoList", d.PayToOpenNoList, kMaxListEntries);
  // Runs after the key list has been cut, so the amounts are fitted to its final length. Missing
  // amounts become 0.
  c.Align("PayToOpenRemainMoneyList", d.PayToOpenNoList, d.PayToOpenRemainMoneyList, 0);
  c.List("PayToOpenRemainMoneyList", d.PayToOpenRemainMoneyList, kMaxListEntries, 0, kIntMax);
  c.List("DishStackList", d.DishStackList, kMaxNumbered, 0, b.chairDishes);
  c.List("RailFoodList", d.RailFoodList, kMaxListEntries, kFirstDish, kLastDish);
  c.Int("WaitCustomerCount", d.WaitCustomerCount, 0, kMaxNumbered);
  // Here -1 is a valid entry, unlike in the counter list below, which starts at 0.
  c.List("SushibarCustomerList", d.SushibarCustomerList, kMaxNumbered, -1, b.bill);
  c.List("WaitCounterCustomerList", d.WaitCounterCustomerList, kMaxNumbered, 0, b.bill);
  c.Workers("ServingWorkerList", d.ServingWorkerList, 4);
  c.Workers("FishingWorkerList", d.FishingWorkerList, 1);
  c.Workers("CookingWorkerList", d.CookingWorkerList, 2);
  c.Workers("CounterWorkerList", d.CounterWorkerList, 3);
  c.List("TunaPieceCountList", d.TunaPieceCountList, kMaxNumbered, -1, b.tunaPieces);
  // Must come before Keys, which reads one count per key. The counts are checked last, so those
  // dropped with their key are not reported a second time.
  c.Align("CookIngredientsCountList", d.CookIngredientsTypeList, d.CookIngredientsCountList, 0);
  c.Keys("CookIngredientsTypeList", d.CookIngredientsTypeList, d.CookIngredientsCountList, kMaxNumbered, 0,
         kLastIngredient);
  // One kind may wait at every chef seat of the stage.
  c.List("CookIngredientsCountList", d.CookIngredientsCountList, kMaxNumbered, 0, b.cookPile * kMaxNumbered);
  c.List("FishingStackCountList", d.FishingStackCountList, kMaxNumbered, 0, b.fishingPile);
  // For any other kind of stage record the cast gives null and the buffet lists are skipped.
  if (auto* buffet = dynamic_cast<StageBuffetData*>(&d)) {
    c.Int("BuffetCustomerCount", buffet->BuffetCustomerCount, 0, kMaxNumbered);
    c.List("BuffetFoodCountList", buffet->BuffetFoodCountList, kMaxNumbered, 0, b.cookPile);
    // Reported names count from 1 with two digits, so the first entry of the first line appears as
    // BuffetLine01[0].
    for (size_t i = 0; i < buffet->BuffetLine.size(); ++i)
      c.List(fmt::format("BuffetLine{:02}", i + 1), buffet->BuffetLine[i], kMaxNumbered, kFirstDish, kLastDish);
    // These names count from 101 instead, which keeps them apart from the lines above in the log.
    for (size_t i = 0; i < buffet->BuffetLineFinal.size(); ++i)
      c.List(fmt::format("BuffetLine{}", 101 + i), buffet->BuffetLineFinal[i], kMaxNumbered, kFirstDish, kLastDish);
    for (size_t i = 0; i < buffet->BuffetSeat.size(); ++i)
      c.List(fmt::format("BuffetSeat{:02}", i + 1), buffet->BuffetSeat[i], kMaxNumbered, kFirstDish, kLastDish);
  }
  return std::move(c.changes);
}

std::vector<BoundsChange> Sanitise(StagePublicData&, const SaveBounds&) {
  // Dates no rule of play reads; any numbers are harmless.
  return {};
}

void LogChanges(const std::string& key, const std::vector<BoundsChange>& changes) {
  constexpr size_t kShown = 20;
  for (size_t i = 0; i < changes.size() && i < kShown; ++i) {
    const auto& ch = changes[i];
    eng::log::Error(fmt::format("Saved value \"{}\": {} was {}, now {} (the game holds {})", key, ch.member,
                                ch.was, ch.now, ch.allowed));
  }
  // With 25 changes the log gets 20 single lines and one that speaks of 5 more; with exactly 20
  // there is no closing line.
  if (changes.size() > kShown)
    eng::log::Error(fmt::format("Saved value \"{}\": {} more values moved into range", key, changes.size() - kShown));
}

}  // namespace game
