/*
 * Keeps gameplay tuning values as public fields of one singleton component, with const getters for
 * values that are computed or drawn at random. Scalars, text and pairs start from the defaults
 * written beside them. The curves have no initial value here, so they stay default-built until the
 * constructor or Read fills them.
 */
#pragma once
// The game's tuning values. Every gameplay system reads its constants here; the boot scene
// may author any of them.
#include <string>
#include <utility>

#include "engine/math/curve.h"
#include "game/core/component_singleton.h"

namespace game {

enum class PayType : int32_t { None = 0, BodyToUi = 1, UiToUi = 2 };

class VariableManager : public game::ComponentSingleton<VariableManager> {
 public:
  VariableManager();
  void Read(eng::FieldReader& reader) override;

  // The member hides the enum of the same name inside the class, so both the type and its value
  // need the game:: prefix.
  game::PayType PayType = game::PayType::None;
  float PayTime = 0.5f;
  float InteractionTime = 0.5f;
  float InteractionOutMagnitude = 1;
  eng::AnimationCurve InteractionPayMoneyCurve;
  float InteractionPayMoneyCurveTick = 0.05f;
  // Divides the time given to GetPayMoneyRatio, so it must not be zero. With 3.0, a time of 1.5
  // samples the curve at 0.5.
  float InteractionPayMoneyCurveMaxTime = 3.0f;
  float StealWorkerSeatTime = 1;
  float FishingFlyMoveSpeed = 80;
  float FishingFlyRotSpeed = 10;
  eng::AnimationCurve FishFlyAnimationCurve;
  float ObjectPickupWaitTime = 1;
  float ObjectPickupInterval = 0.2f;
  float ObjectPushupInterval = 0.2f;
  bool SushibarOpen = true;
  float DishDistance = 0.5f;
  float RailSpace = 0.6f;
  float RailCornerDistance = 0.85f;
  float RailSpeed_A = 1.25f;
  float BuffetChairSearchTime = 0.5f;
  float BuffetFoodPickupTime = 1;
  std::string FoodObject = "prefabs/items/buffet_food.json";
  std::pair<float, float> BuffetWaitFoodTime01{2, 5};
  std::pair<float, float> BuffetWaitFoodTime02{5, 15};
  int32_t ChairDishMaxCount = 10;
  float EatTime_A = 4;
  float TunaEatTime = 6;
  // How long a customer at a table waits for a dish before he stops ordering.
  float TableWaitFoodTime = 30;
  float WaitingDistance = 1;
  float CounterTime = 2;
  int32_t MoneyPerBundle = 10;
  int32_t MoneyStackHeight = 15;
  int32_t MoneyFlyCount = 20;
  // A count kept as floats, unlike the int32_t pairs below, so code that needs a whole number has
  // to convert it.
  std::pair<float, float> MoneyPickupCount{9, 20};
  eng::AnimationCurve MoneyPickupAnimationCurve;
  float MoneyPickupCountIncreaseTime = 5;
  float MoneyPickupInterval = 0.02f;
  float MoneyFlyMoveSpeed = 10;
  float WasherTime = 4;
  bool GenerateOnSeat = false;
  float ResearchTime = 2;
  std::pair<int32_t, int32_t> EnableServingFishNeedCount{2, 6};
  std::pair<int32_t, int32_t> EnableServingStackCount{3, 6};
  float VIPWaitTime = 15;
  float VIPInteractionTime = 2;
  int32_t TunaPieceCount = 8;
  float ShipSpeed = 3;
  float ShipInteractionTime = 2;
  std::pair<float, float> ShipGenerateTime{15, 30};

  // InteractionPayMoneyCurve at time / InteractionPayMoneyCurveMaxTime.
  float GetPayMoneyRatio(float time) const;
  float GetRandomShipGenerateTime() const;
  float GetRandomBuffetWaitFoodTime01() const;
  float GetRandomBuffetWaitFoodTime02() const;
};

}  // namespace game
