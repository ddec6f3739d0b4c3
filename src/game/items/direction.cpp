/*
 * Turns an authored name or whole number from 0 to 5 into a Direction, writing the result only on
 * a match.
 */
#include "game/items/direction.h"

#include <string>

#include "engine/templates/field_reader.h"

namespace game {

void ReadDirection(eng::FieldReader& r, const char* name, Direction& out) {
  const nlohmann::json* v = r.Raw(name);
  if (!v) return;
  // The order must follow the enum, because the index is cast directly: "Down" is at 3, which is
  // Direction::Down.
  static const char* const kNames[] = {"Left", "Right", "Up", "Down", "Forward", "Backward"};
  if (v->is_number_integer() && v->get<int>() >= 0 && v->get<int>() <= 5) {
    out = Direction(v->get<int>());
    return;
  }
  if (v->is_string())
    for (int i = 0; i < 6; ++i)
      if (v->get<std::string>() == kNames[i]) {
        out = Direction(i);
        return;
      }
  r.Fail(name, "expected a direction: Left, Right, Up, Down, Forward or Backward");
}

}  // namespace game
