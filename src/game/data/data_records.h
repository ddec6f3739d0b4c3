#pragma once
// The records DataManager answers with, built from the loaders' rows.
#include <cstdint>
#include <string>
#include <vector>

#include "game/data/ordered_map.h"
#include "game/items/pickup_object_type.h"
#include "game/tutorial/guide_type.h"

namespace game {

struct StageOpenData {
  bool Open = false;
  std::string OpenCondition;
};

struct FishData {
  PickupObjectType SushiType = PickupObjectType::None;
  float CoolTime = 0;
};

struct SushiData {
  std::string Sprite;
  int32_t Price = 0;
  float CoolTime = 0;
  int32_t Batch = 0;
};

struct CustomerCount {
  int32_t MinCustomerCount = 0;
  int32_t MaxCustomerCount = 0;
};

struct ProgressData_Guide {
  game::GuideType GuideType = game::GuideType::T_CameraMove;
  std::string Variable;
};

struct ProgressData_PayToOpen {
  std::string Target;
  int32_t Pay = 0;
};

struct StageProgressData {
  std::vector<ProgressData_Guide> GuideProgressList;
  std::vector<ProgressData_PayToOpen> PayToOpenProgressList;
};

// Steps of one stage by step number, in the order the rows were read (the play order).
using StageProgressMap = OrderedMap<int32_t, StageProgressData>;

}  // namespace game
