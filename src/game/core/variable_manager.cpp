/*
 * Holds the game's tuning values, read by name from authored data, and answers the few questions
 * that need more than a plain field: the paying curve at a given time and random waits drawn from
 * authored ranges. The constructor sets the default curves first, so a field absent from the data
 * keeps its default. Other code reads the fields directly through the shared instance.
 */
#include "game/core/variable_manager.h"

#include "engine/core/scene.h"
#include "engine/templates/field_reader.h"

namespace game {

VariableManager::VariableManager() {
  // Shapes used when the boot scene authors none: paying speeds up over the paying time,
  // a flight's height (read mirrored over the
  // flight) rises quickly to its peak, collecting money speeds up evenly.
  InteractionPayMoneyCurve = eng::AnimationCurve({{0, 0.02f, 0, 0.1f}, {1, 0.15f, 0.2f, 0}});
  FishFlyAnimationCurve = eng::AnimationCurve({{0, 0, 2, 2}, {1, 1, 0, 0}});
  MoneyPickupAnimationCurve = eng::AnimationCurve::Linear(0, 0, 1, 1);
}

// The quoted names are the keys of the authored data, so renaming a member must leave its string
// as it is.
void VariableManager::Read(eng::FieldReader& r) {
  // Read as a plain int so that the range can be checked before the cast; PayType changes only
  // when the field is present.
  int payType = int(PayType);
  if (r.Field("PayType", payType)) {
    if (payType < 0 || payType > 2) r.Fail("PayType", "expected 0 (None), 1 (BodyToUi) or 2 (UiToUi)");
    PayType = game::PayType(payType);
  }
  r.Field("PayTime", PayTime);
  r.Field("InteractionTime", InteractionTime);
  r.Field("InteractionOutMagnitude", InteractionOutMagnitude);
  r.Field("InteractionPayMoneyCurve", InteractionPayMoneyCurve);
  r.Field("InteractionPayMoneyCurveTick", InteractionPayMoneyCurveTick);
  r.Field("InteractionPayMoneyCurveMaxTime", InteractionPayMoneyCurveMaxTime);
  // Both divide the paying time; zero or less would stall every pay zone.
  if (!(InteractionPayMoneyCurveTick > 0))
    r.Fail("InteractionPayMoneyCurveTick", "must be above zero");
  // Written as a negated "above zero" so that NaN is refused too, which a test for "zero or less"
  // would let through. Both checks come after the reads and run even when the fields are absent,
  // so the defaults are held to the same rule.
  if (!(InteractionPayMoneyCurveMaxTime > 0))
    r.Fail("InteractionPayMoneyCurveMaxTime", "must be above zero");
  r.Field("StealWorkerSeatTime", StealWorkerSeatTime);
  r.Field("FishingFlyMoveSpeed", FishingFlyMoveSpeed);
  r.Field("FishingFlyRotSpeed", FishingFlyRotSpeed);
  r.Field("FishFlyAnimationCurve", FishFlyAnimationCurve);
  r.Field("ObjectPickupWaitTime", ObjectPickupWaitTime);
  r.Field("ObjectPickupInterval", ObjectPickupInterval);
  r.Field("ObjectPushupInterval", ObjectPushupInterval);
  r.Field("SushibarOpen", SushibarOpen);
  r.Field("DishDistance", DishDistance);
  r.Field("RailSpace", RailSpace);
  r.Field("RailCornerDistance", RailCornerDistance);
  r.Field("RailSpeed_A", RailSpeed_A);
  r.Field("BuffetChairSearchTime", BuffetChairSearchTime);
  r.Field("BuffetFoodPickupTime", BuffetFoodPickupTime);
  r.Field("FoodObject", FoodObject);
  // Each of these waits is a pair whose first and second become the two bounds of a random draw in
  // the getters below.
  r.Field("BuffetWaitFoodTime01", BuffetWaitFoodTime01);
  r.Field("BuffetWaitFoodTime02", BuffetWaitFoodTime02);
  r.Field("ChairDishMaxCount", ChairDishMaxCount);
  r.Field("EatTime_A", EatTime_A);
  r.Field("TunaEatTime", TunaEatTime);
  r.Field("TableWaitFoodTime", TableWaitFoodTime);
  r.Field("WaitingDistance", WaitingDistance);
  r.Field("CounterTime", CounterTime);
  r.Field("MoneyPerBundle", MoneyPerBundle);
  r.Field("MoneyStackHeight", MoneyStackHeight);
  r.Field("MoneyFlyCount", MoneyFlyCount);
  r.Field("MoneyPickupCount", MoneyPickupCount);
  r.Field("MoneyPickupAnimationCurve", MoneyPickupAnimationCurve);
  r.Field("MoneyPickupCountIncreaseTime", MoneyPickupCountIncreaseTime);
  r.Field("MoneyPickupInterval", MoneyPickupInterval);
  r.Field("MoneyFlyMoveSpeed", MoneyFlyMoveSpeed);
  r.Field("WasherTime", WasherTime);
  r.Field("GenerateOnSeat", GenerateOnSeat);
  r.Field("ResearchTime", ResearchTime);
  r.Field("EnableServingFishNeedCount", EnableServingFishNeedCount);
  r.Field("EnableServingStackCount", EnableServingStackCount);
  r.Field("VIPWaitTime", VIPWaitTime);
  r.Field("VIPInteractionTime", VIPInteractionTime);
  // Also the ceiling when a stage is restored: RestoreTunaPieces lays the smaller of the saved
  // count and this, so 12 saved with 10 here gives 10.
  r.Field("TunaPieceCount", TunaPieceCount);
  r.Field("ShipSpeed", ShipSpeed);
  r.Field("ShipInteractionTime", ShipInteractionTime);
  r.Field("ShipGenerateTime", ShipGenerateTime);
}

// Scales time so that the curve's span from 0 to 1 covers the maximum paying time: with a maximum
// of 4, time 1 reads the curve at 0.25. The division relies on the check in Read.
float VariableManager::GetPayMoneyRatio(float time) const {
  return InteractionPayMoneyCurve.Evaluate(time / InteractionPayMoneyCurveMaxTime);
}

// Draws afresh from the scene's random source on each call, so a caller that needs one steady wait
// must keep the result.
float VariableManager::GetRandomShipGenerateTime() const {
  return scene().random().Range(ShipGenerateTime.first, ShipGenerateTime.second);
}
float VariableManager::GetRandomBuffetWaitFoodTime01() const {
  return scene().random().Range(BuffetWaitFoodTime01.first, BuffetWaitFoodTime01.second);
}
float VariableManager::GetRandomBuffetWaitFoodTime02() const {
  return scene().random().Range(BuffetWaitFoodTime02.first, BuffetWaitFoodTime02.second);
}

}  // namespace game
