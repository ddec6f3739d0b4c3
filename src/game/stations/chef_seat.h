#pragma once
#include "game/stations/worker_seat.h"

class ChefSeat : public WorkerSeat {
 public:
  // Upgrade levels in effect for every chef seat of the stage.
  static inline int32_t CookSpeedLv = 1;
  static inline int32_t CookStorageLv = 1;
};
