/*
 * Keeps the carried pile's visibility and the animator's "Pickup" bool in step with the
 * character's state. State changes set both, and items added in a free state switch the pose on at
 * once. Items added at work change only the pile; the pose is worked out from the stack count on
 * the next change to Idle or Move.
 */
#include "game/characters/hired/worker_controller.h"

#include "engine/animation/animator.h"
#include "engine/templates/field_reader.h"
#include "game/characters/body_part_controller.h"
#include "game/items/carried_stacks.h"
#include "game/items/stack.h"

namespace game {

void WorkerController::Read(eng::FieldReader& r) {
  HumanController::Read(r);
  r.Ref("stack", stack);
}

game::Stack* WorkerController::Stack() const { return stack.get(); }

void WorkerController::Initialize() {
  HumanController::Initialize();
  if (eng::Animator* a = Animator()) a->SetBool("Pickup", false);
}

void WorkerController::ShowStack(bool show) {
  game::Stack* s = stack.get();
  if (!s) return;
  eng::GameObject* pile = s->gameObject();
  // A pile authored on the character's own object would take the whole character with it.
  if (pile == gameObject()) pile = s->StackBase().gameObject();
  // Tested again because the stack base may sit on the character's object too; then nothing is
  // hidden.
  if (pile != gameObject()) pile->SetActive(show);
}

void WorkerController::SetState(game::CharacterState state) {
  const int32_t value = int32_t(state);
  // Compared with the old state, so the base call has to come last. A repeated state skips the
  // pile and pose but still reaches the base.
  if (state != CharacterState() && value >= 0 && value <= 6) {
    eng::Animator* a = Animator();
    switch (state) {
      case game::CharacterState::Fishing:
      case game::CharacterState::Cook:
      case game::CharacterState::Daze:
      case game::CharacterState::Counter:
        ShowStack(false);
        if (a) a->SetBool("Pickup", false);
        break;
      case game::CharacterState::Idle:
      case game::CharacterState::Move:
        ShowStack(true);
        // Three items give true; an empty or absent stack gives false.
        if (a) a->SetBool("Pickup", stack && stack->StackCount() > 0);
        break;
      case game::CharacterState::Seat:
        break;
    }
  }
  HumanController::SetState(state);
}

void WorkerController::AddPickupItem(PickupObject& item) {
  if (game::Stack* s = stack.get()) s->AddStack(&item, false);
  if (IsFreeState(CharacterState())) SetCarryPose(true);
}

void WorkerController::AddPickupItemForce(PickupObject& item) {
  // The cast also fails on a null stack, and the second test then skips adding.
  if (auto* player = dynamic_cast<PlayerStack*>(stack.get())) player->AddStackForce(&item, false);
  else if (game::Stack* s = stack.get()) s->AddStack(&item, false);
  if (IsFreeState(CharacterState())) SetCarryPose(true);
}

void WorkerController::SetCarryPose(bool carrying) {
  if (eng::Animator* a = Animator()) a->SetBool("Pickup", carrying);
}

eng::Transform* WorkerController::HeadTransform() {
  game::BodyPartController* parts = BodyPartController();
  // Null when the character has no body part controller, so callers must check.
  return parts ? parts->GetBodyPart(BodyPart::Head) : nullptr;
}

}  // namespace game
