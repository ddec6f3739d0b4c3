#pragma once
// Counters of what happened in a run, for the headless summary and the developer panel.
#include <cstdint>
#include <map>

namespace game {

struct PlayStats {
  int64_t customersServed = 0;
  int64_t dishesEaten = 0;
  // Dishes eaten by kind (PickupObjectType value), in kind order.
  std::map<int32_t, int64_t> eatenByKind;
  int64_t fishCaught = 0;
  int64_t moneyCollected = 0;
  int64_t moneyPaid = 0;
  int64_t zonesOpened = 0;
};

PlayStats& Stats();

}  // namespace game
