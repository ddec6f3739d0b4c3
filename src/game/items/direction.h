#pragma once
// An axis of a pile's own transform, used to lay out blocks of places.
#include <cstdint>

#include <glm/glm.hpp>

#include "engine/core/transform.h"

namespace eng {
class FieldReader;
}

namespace game {

enum class Direction : int32_t { Left = 0, Right = 1, Up = 2, Down = 3, Forward = 4, Backward = 5 };

// The world vector of `d` along `t`'s axes.
inline glm::vec3 DirectionVector(const eng::Transform& t, Direction d) {
  switch (d) {
    case Direction::Left: return -t.right();
    case Direction::Right: return t.right();
    case Direction::Up: return t.up();
    case Direction::Down: return -t.up();
    case Direction::Forward: return t.forward();
    case Direction::Backward: return -t.forward();
  }
  return t.up();
}

// Reads an authored direction: its name ("Up") or its number (2); anything else fails the
// template with the field's name.
void ReadDirection(eng::FieldReader& reader, const char* name, Direction& out);

}  // namespace game
