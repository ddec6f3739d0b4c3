#pragma once
// Counters of what happened in a run, for the headless summary and the developer panel.
#include <cstdint>

namespace game {

struct PlayStats {
  int64_t customersServed = 0;
  int64_t dishesEaten = 0;
  int64_t fishCaught = 0;
  int64_t moneyCollected = 0;
  int64_t moneyPaid = 0;
  int64_t zonesOpened = 0;
};

PlayStats& Stats();

}  // namespace game
