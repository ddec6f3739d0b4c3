#pragma once
// The one character the user steers, with the HUD's stick, through the engine's character
// controller (which slides along solid colliders). It carries the player's pile and the
// camera follows it.
//
// The stick is read each frame, so the stick's own update should come earlier in the frame
// (the HUD is created before the stage); otherwise the player answers one frame late.
//
// JSON: { "type": "PlayerController", "moveSpeed": 5, ...WorkerController's fields }
#include <cstdint>

#include <glm/vec2.hpp>

#include "game/characters/hired/worker_controller.h"

namespace eng {
class CharacterController;
}

namespace game {

class Joystick;

class PlayerController : public WorkerController {
 public:
  void Read(eng::FieldReader& reader) override;
  void Update() override;

  void Initialize() override;
  void SetState(game::CharacterState state) override;

  bool IsPlayer() const override { return true; }
  int32_t CarryLevel() const override { return PlayerCarryLv; }

  // World units per second at a full push, before the speed upgrade.
  float moveSpeed = 5;
  eng::Ref<Joystick> joystick;
  // The last stick direction.
  glm::vec2 lookDirection{0.0f};
  eng::Ref<eng::CharacterController> characterController;

  // Class-wide, surviving stage changes; the stage resets them to 1 and re-applies the
  // upgrades bought.
  static inline int32_t PlayerSpeedLv = 1;
  static inline int32_t PlayerCarryLv = 1;

  // The stick's facing: a stick direction (x right, y up the screen) as the player's yaw in
  // degrees, up facing world +Z and right facing +X.
  static float StickYaw(glm::vec2 direction);

 private:
  void Steer();
};

}  // namespace game
