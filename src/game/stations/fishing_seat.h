#pragma once
#include "game/stations/worker_seat.h"

class FishingSeat : public WorkerSeat {
 public:
  // Upgrade levels in effect for every fishing place of the stage.
  static inline int32_t FishingSpeedLv = 1;
  static inline int32_t FishingStorageLv = 1;
};
