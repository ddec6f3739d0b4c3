#include "game/ui/tweens/tween_rotation.h"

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
  if (local && !m_haveOrigin) {
    m_origin = eng::QuatToEuler(transform().localRotation);
    m_haveOrigin = true;
  }
}

void TweenRotation::Apply(float t) {
  glm::vec3 base = local ? m_origin : glm::vec3(0.0f);
  transform().localRotation = eng::EulerToQuat(base + from + (to - from) * t);
}

}  // namespace game
