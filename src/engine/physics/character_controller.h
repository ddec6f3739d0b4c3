#pragma once
// A vertical capsule that moves by Move() and slides along solid colliders on the ground
// plane. It is also what trigger volumes detect.
#include "engine/physics/collider.h"

namespace eng {

class CharacterController : public Collider {
 public:
  CharacterController() {
    shape = ColliderShape::Capsule;
    radius = 0.35f;
    height = 1.8f;
    center = glm::vec3(0, 0.9f, 0);
  }
  void Read(FieldReader& reader) override;
  bool IsCharacter() const override { return true; }

  // Moves by `motion` (world units), sliding along solid volumes; returns the motion made.
  glm::vec3 Move(const glm::vec3& motion);
  glm::vec3 velocity{0.0f};  // of the last Move, per second of game time
};

}  // namespace eng
