/*
 * Supplies the position and scale steps for the base tween, which calls Apply with the blend
 * ratio.
 */
#include "game/ui/tweens/tween_position.h"

#include "engine/core/game_object.h"
#include "engine/templates/field_reader.h"

namespace game {

void TweenPosition::Read(eng::FieldReader& r) {
  Tween::Read(r);
  r.Field("from", from);
  r.Field("to", to);
  r.Field("local", local);
}

void TweenPosition::OnPlay() {
  if (local) originPosition = Target().localPosition();
}

void TweenPosition::Apply(float t) {
  eng::Transform& moved = Target();
  if (!local) {
    moved.SetLocalPosition(glm::mix(from, to, t));
    return;
  }
  // Back to the starting spot first: the lift is added to the world position, and without this
  // each frame's lift would stack on the last.
  moved.SetLocalPosition(originPosition);
  moved.SetPosition(moved.position() + glm::vec3(0, 1, 0) * (from.x + (to.x - from.x) * t));
}

void TweenScale::Read(eng::FieldReader& r) {
  Tween::Read(r);
  r.Field("from", from);
  r.Field("to", to);
}

float TweenScale::Ratio(float progress) const {
  if (!curve.empty()) return curve.Evaluate(progress);
  // The default curve, back-out: passes the end a little and settles.
  const float s = 1.70158f;
  const float u = progress - 1;
  // Progress 0 gives 0, 0.5 gives about 1.09, and 1 gives exactly 1.
  return 1 + (s + 1) * u * u * u + s * u * u;
}

void TweenScale::Apply(float t) { Target().SetLocalScale(from + (to - from) * t); }

}  // namespace game
