/*
 * Swells the UI elements on the target and lets them settle back, always scaling from sizes
 * captured once per target.
 */
#include "game/ui/tweens/tween_ui_pulse.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/templates/field_reader.h"
#include "engine/ui/ui_elements.h"

namespace game {

void TweenUIPulse::Read(eng::FieldReader& r) {
  Tween::Read(r);
  r.Field("peak", peak);
}

void TweenUIPulse::Apply(float t) {
  // The resting sizes are read before the first change, so pulses never compound.
  eng::GameObject* moved = Target().gameObject();
  if (m_capturedOf.get() != moved) {
    m_base.clear();
    for (eng::UIElement* e : moved->GetComponents<eng::UIElement>()) {
      auto* label = dynamic_cast<eng::UILabel*>(e);
      m_base.push_back({eng::Ref<eng::UIElement>(e), e->size, label ? label->pixelSize : 0.0f});
    }
    m_capturedOf = moved;
  }
  // Half a sine wave: with a peak of 1.2 the factor is 1 at both ends and 1.2 at t 0.5. The clamp
  // keeps an overshooting curve from leaving that half wave.
  float s = 1 + (peak - 1) * std::sin(3.14159265f * glm::clamp(t, 0.0f, 1.0f));
  for (Base& b : m_base) {
    eng::UIElement* e = b.element.get();
    if (!e) continue;
    e->size = b.size * s;
    if (auto* label = dynamic_cast<eng::UILabel*>(e)) label->pixelSize = b.pixelSize * s;
  }
}

}  // namespace game
