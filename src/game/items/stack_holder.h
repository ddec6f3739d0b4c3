#pragma once
// What a pile needs from a character standing in it: the pile on the character's back, how
// to hand it an item, and the few facts the piles' rules depend on. WorkerController (the
// player and the serving staff) implements it beside HumanController:
//
//   class WorkerController : public HumanController, public StackHolder { ... };
//
// Piles find it on the object of the character's collider (GetComponent<StackHolder>()) and
// hold the character by a handle to that component, never by this pointer, because a
// character can be pooled or destroyed while it stands in a pile.
#include <cstdint>

#include "game/items/pickup_object_type.h"

namespace eng {
class Transform;
}

namespace game {

class Stack;
class PickupObject;

class StackHolder {
 public:
  virtual ~StackHolder() = default;

  // The pile carried on the back: a PlayerStack for the player, a ServingStack for serving
  // staff. Null while the character has none; piles then leave it alone.
  virtual Stack* CarriedStack() = 0;

  // An item taken from a pile: add it with the carried pile's ordinary AddStack(item, false)
  // (which sets the item's target to its new slot; the giving pile then starts the flight)
  // and show the carrying pose when the character is idle or walking.
  virtual void AddPickupItem(PickupObject& item) = 0;
  // The same past the carrying capacity (PlayerStack::AddStackForce); the ship's cargo.
  virtual void AddPickupItemForce(PickupObject& item) = 0;

  // A taking pile calls this with false when it has taken the last item off the character,
  // so the carrying pose ("Pickup" flag of the animator) ends.
  virtual void SetCarryPose(bool carrying) = 0;

  // Only the player collects money, feels haptic taps and sees its pile's taps.
  virtual bool IsPlayer() const = 0;
  // Serving staff: true, with ServingType() the goods of the current trip (Fish, Farm or
  // Dish; None between trips). A giving pile that does not fit the trip ends its scan there.
  virtual bool IsServingWorker() const = 0;
  virtual PickupObjectType ServingType() const = 0;

  // Body part Head: where collected money flies. Null falls back to the character's object.
  virtual eng::Transform* HeadTransform() = 0;

  // The carry upgrade level that sizes the carried pile: PlayerController::PlayerCarryLv for
  // the player, ServingWorkerController::ServingCarryLv for serving staff.
  virtual int32_t CarryLevel() const = 0;
};

}  // namespace game
