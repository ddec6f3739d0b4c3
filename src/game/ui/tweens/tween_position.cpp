#include "game/ui/tweens/tween_position.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/templates/field_reader.h"

namespace game {

void TweenPosition::Read(eng::FieldReader& r) {
  Tween::Read(r);
  r.Field("from", from);
  r.Field("to", to);
}

void TweenPosition::Apply(float t) { transform().localPosition = glm::mix(from, to, t); }

void TweenScale::Read(eng::FieldReader& r) {
  Tween::Read(r);
  r.Field("from", from);
  r.Field("to", to);
}

void TweenScale::Apply(float t) {
  // Back-out easing: passes the end a little and settles.
  const float s = 1.70158f;
  float u = t - 1;
  float e = 1 + (s + 1) * u * u * u + s * u * u;
  transform().localScale = from + (to - from) * e;
}

}  // namespace game
