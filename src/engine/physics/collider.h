#pragma once
// Collision volumes. A trigger volume reports characters entering and leaving it; a solid
// (non-trigger) volume blocks character controllers. Sizes are in the object's local space
// and follow its scale.
#include <cstdint>

#include <glm/glm.hpp>

#include "engine/core/component.h"

namespace eng {

enum class ColliderShape { Box, Sphere, Capsule };

// An axis-aligned world-space box.
struct Bounds {
  glm::vec3 min, max;
  bool Overlaps(const Bounds& o) const {
    return min.x <= o.max.x && o.min.x <= max.x && min.y <= o.max.y && o.min.y <= max.y &&
           min.z <= o.max.z && o.min.z <= max.z;
  }
};

class Collider : public Component {
 public:
  ColliderShape shape = ColliderShape::Box;
  bool isTrigger = false;
  glm::vec3 center{0.0f};
  glm::vec3 size{1.0f};  // box
  float radius = 0.5f;   // sphere, capsule
  float height = 2.0f;   // capsule, along the local y axis, caps included

  void Read(FieldReader& reader) override;
  void OnEnable() override;
  void OnDisable() override;

  // World-space description used by the contact tests.
  struct WorldShape {
    ColliderShape shape;
    glm::vec3 center;     // world centre
    glm::mat3 axes;       // world axes of the volume (unit columns)
    glm::vec3 halfExtents;  // box
    float radius;           // sphere / capsule
    glm::vec3 segA, segB;   // capsule core segment
  };
  // Cached until the transform or the collider's own fields change.
  const WorldShape& World() const;
  // BoundsOf(World()), cached with it.
  const Bounds& WorldBounds() const {
    World();
    return m_bounds;
  }

  // Characters (objects with a CharacterController) are the movers that triggers see.
  virtual bool IsCharacter() const { return false; }

 private:
  struct Params {
    ColliderShape shape;
    glm::vec3 center, size;
    float radius, height;
  };
  mutable WorldShape m_world{};
  mutable Bounds m_bounds{};
  mutable Params m_worldParams{};
  mutable uint64_t m_worldVersion = 0;
};

// World-space box around a shape, a little larger than the shape so that the overlap test's
// rounding can never put a contact outside it.
Bounds BoundsOf(const Collider::WorldShape& s);

// Distance-based overlap test between two world shapes.
bool Overlaps(const Collider::WorldShape& a, const Collider::WorldShape& b);

}  // namespace eng
