#pragma once
// The typed rows of the design tables, one record type per table, fields in table order.
// Field names repeat their type names where the tables do (a worker-upgrade row's
// WorkerUpgradeType), hence the qualified type names.
#include <cstdint>
#include <string>
#include <vector>

#include "game/items/pickup_object_type.h"
#include "game/stations/worker_upgrade_type.h"
#include "game/tutorial/guide_type.h"

namespace game {

struct CSVWorkerUpgradeData {
  game::WorkerUpgradeType WorkerUpgradeType = game::WorkerUpgradeType::None;
  int32_t Lv = 0;
  float Ability = 0;
};

struct CSVStageData {
  int32_t StageNo = 0;
  bool Open = false;
  std::string OpenCondition;
};

struct CSVFishData {
  PickupObjectType FishType = PickupObjectType::None;
  PickupObjectType SushiType = PickupObjectType::None;
  float CoolTime = 0;
};

struct CSVSushiData {
  PickupObjectType SushiType = PickupObjectType::None;
  int32_t Price = 0;
  float CoolTime = 0;
  std::string Sprite;
  int32_t Batch = 0;
};

struct CSVCustomerCountData {
  int32_t ChairCount = 0;
  int32_t MinCustomer = 0;
  int32_t MaxCustomer = 0;
};

struct CSVProgressTutorialData {
  game::GuideType GuideType = game::GuideType::T_CameraMove;
  std::string Target;
};

struct CSVProgressPayToOpenData {
  std::string Target;
  int32_t Pay = 0;
};

struct CSVProgressData {
  int32_t StageNo = 0;
  int32_t Step = 0;
  std::vector<CSVProgressTutorialData> CSVProgressTutorialDatas;
  std::vector<CSVProgressPayToOpenData> CSVProgressPayToOpenDatas;
};

}  // namespace game
