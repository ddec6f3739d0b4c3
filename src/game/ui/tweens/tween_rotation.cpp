#include "game/ui/tweens/tween_rotation.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/templates/field_reader.h"

namespace game {

void TweenRotation::Read(eng::FieldReader& r) {
  Tween::Read(r);
  r.Field("from", from);
  r.Field("to", to);
  r.Field("local", local);
}

void TweenRotation::OnPlay() {
  // Taken once: replaying must not add the angles it turned to on top of themselves.
  // A new target has angles of its own to start from.
  eng::GameObject* moved = Target().gameObject();
  if (local && m_originOf.get() != moved) {
    m_origin = eng::QuatToEuler(Target().localRotation());
    m_originOf = moved;
  }
}

void TweenRotation::Apply(float t) {
  glm::vec3 base = local ? m_origin : glm::vec3(0.0f);
  Target().SetLocalRotation(eng::EulerToQuat(base + from + (to - from) * t));
}

}  // namespace game
