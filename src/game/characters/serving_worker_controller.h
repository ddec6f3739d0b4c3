#pragma once
#include <cstdint>

// Serving staff; the class-wide upgrade levels live here for the whole stage.
class ServingWorkerController {
 public:
  static inline int32_t ServingSpeedLv = 1;
  static inline int32_t ServingCarryLv = 1;
};
