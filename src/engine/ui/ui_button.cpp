/*
 * Follows one finger at a time through the frame's touches: the finger that lands on the button is
 * remembered in m_finger, and its release or cancellation frees the button again.
 */
#include "engine/ui/ui_button.h"

#include "engine/core/scene.h"
#include "engine/templates/field_reader.h"
#include "engine/ui/ui_raycast.h"

namespace eng {

void UIButton::Read(FieldReader& r) {
  UIElement::Read(r);
  r.Field("interactable", interactable);
}

void UIButton::Update() {
  const Input& in = scene().input();
  for (const Touch& t : in.touches()) {
    if (t.phase == TouchPhase::Began) {
      if (m_finger < 0 && interactable && RaycastUI(scene(), t.position) == this) m_finger = t.fingerId;
      continue;
    }
    if (t.fingerId != m_finger) continue;
    if (t.phase == TouchPhase::Canceled) {
      m_finger = -1;
    } else if (t.phase == TouchPhase::Ended) {
      m_finger = -1;
      // The handler may hide or destroy this button; nothing of it is touched afterwards.
      if (interactable && Contains(in.screenSize, t.position) && onClick) {
        // Runs a copy, because a handler that destroys this button or reassigns onClick would
        // otherwise destroy the function while it executes.
        auto click = onClick;
        click();
        return;
      }
    }
  }
}

}  // namespace eng
