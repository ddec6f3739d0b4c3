#pragma once
// A character that carries a pile of items on its back: the player and the serving staff.
// Station piles hand it items and take them from it through StackHolder.
//
// The pile object is shown only in the free states (Idle, Move), with the carrying pose
// (animator bool "Pickup") while it holds something; at work (Fishing, Cook, Daze,
// Counter) both go, and a seated character (Seat) keeps them as they were.
//
// JSON: { "type": "...", "stack": "Stack", ...HumanController's fields }
#include "game/characters/human_controller.h"
#include "game/items/stack_holder.h"

namespace game {

class Stack;

class WorkerController : public HumanController, public StackHolder {
 public:
  void Read(eng::FieldReader& reader) override;

  void Initialize() override;
  void SetState(game::CharacterState state) override;

  game::Stack* Stack() const;

  // StackHolder
  game::Stack* CarriedStack() override { return Stack(); }
  void AddPickupItem(PickupObject& item) override;
  void AddPickupItemForce(PickupObject& item) override;
  void SetCarryPose(bool carrying) override;
  bool IsPlayer() const override { return false; }
  bool IsServingWorker() const override { return false; }
  PickupObjectType ServingType() const override { return PickupObjectType::None; }
  eng::Transform* HeadTransform() override;
  int32_t CarryLevel() const override { return 1; }

  eng::Ref<game::Stack> stack;

 protected:
  // Shows or hides the pile object, never the character itself.
  void ShowStack(bool show);
};

}  // namespace game
