/*
 * Turns the HUD stick into the player's motion. Each frame Steer faces the player along the stick,
 * moves it forward in proportion to the push and switches between Idle and Move. Initialize
 * fetches the stick and the character controller that Steer works with.
 */
#include "game/characters/player/player_controller.h"

#include <cmath>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "engine/core/scene.h"
#include "engine/physics/character_controller.h"
#include "engine/templates/field_reader.h"
#include "game/core/camera_follow.h"
#include "game/data/data_manager.h"
#include "game/items/jiggle_stack.h"
#include "game/ui/hud/joystick.h"
#include "game/ui/ui_manager.h"

namespace game {

void PlayerController::Read(eng::FieldReader& r) {
  WorkerController::Read(r);
  r.Field("moveSpeed", moveSpeed);
}

void PlayerController::Initialize() {
  WorkerController::Initialize();
  characterController = gameObject()->GetComponent<eng::CharacterController>();
  joystick = UIManager::instance()->joystick();
  if (Joystick* j = joystick.get()) j->SetEnable(true);
  if (auto* pile = dynamic_cast<JiggleStack*>(Stack())) pile->Initialize(&transform());
  CameraFollow::instance()->FollowStart(&transform(), true, nullptr);
}

void PlayerController::SetState(game::CharacterState state) { WorkerController::SetState(state); }

float PlayerController::StickYaw(glm::vec2 d) {
  // The signed angle from the stick's up (0, 1) to d, counter-clockwise positive, in
  // [0, 360); the player turns the other way round about +Y (clockwise seen from above).
  float a = glm::degrees(std::atan2(-d.x, d.y));
  // A stick pushed right, (1, 0), gives -90, then 270, and returns -270, which is the same facing
  // as a yaw of 90: +X.
  if (a < 0) a += 360;
  return -a;
}

void PlayerController::Update() { Steer(); }

void PlayerController::Steer() {
  Joystick* stick = joystick.get();
  // In a state that is not free the stick is ignored altogether, so not even its release forces
  // Idle.
  if (!stick || !IsFreeState(CharacterState())) return;
  if (!stick->touchDown) {
    SetState(game::CharacterState::Idle);
    return;
  }
  lookDirection = stick->Direction();
  const float m = glm::length(lookDirection);
  eng::Transform& t = transform();
  // A near-zero push keeps the old facing, since its angle would be 0 or jitter.
  if (m > 0.01f) t.SetRotation(eng::EulerToQuat(glm::vec3(0, StickYaw(lookDirection), 0)));
  const float ability = game::DataManager::instance()->GetWorkerAbility(WorkerUpgradeType::PlayerSpeedUp, PlayerSpeedLv);
  // With moveSpeed 5, a half push, ability 1 and a frame of 0.02 s, the step is 5 * 0.5 * 0.02 =
  // 0.05 units.
  const glm::vec3 motion = t.forward() * moveSpeed * m * scene().time().deltaTime * ability;
  if (eng::CharacterController* cc = characterController.get()) cc->Move(motion);
  else t.Translate(motion);
  SetState(game::CharacterState::Move);
  // The player always stays on the ground plane.
  glm::vec3 p = t.position();
  if (p.y != 0) t.SetPosition(glm::vec3(p.x, 0, p.z));
}

}  // namespace game
