/*
 * Puts null and capacity checks in front of the wobbling pile's add; AddStackForce skips only the
 * capacity check, and both player adds end with a tap.
 */
#include "game/items/carried_stacks.h"

#include "game/items/item_feedback.h"

namespace game {

void PlayerStack::AddStack(PickupObject* item, bool direct) {
  if (!item || Max()) return;
  JiggleStack::AddStack(item, direct);
  items::LightTap();
}

void PlayerStack::AddStackForce(PickupObject* item, bool direct) {
  if (!item) return;
  JiggleStack::AddStack(item, direct);
  items::LightTap();
}

void ServingStack::AddStack(PickupObject* item, bool direct) {
  if (!item || Max()) return;
  JiggleStack::AddStack(item, direct);
}

}  // namespace game
