/*
 * Turns a held finger, or the keyboard when no finger holds the stick, into a direction of limited
 * length. Both sources go through the same pointer events, so overrides in a subclass see keyboard
 * steering as well.
 */
#include "engine/ui/virtual_joystick.h"

#include "engine/core/scene.h"
#include "engine/templates/field_reader.h"

namespace eng {

void VirtualJoystick::Read(FieldReader& r) {
  r.Field("radius", radius);
  r.Field("deadZone", deadZone);
  r.Field("keyboard", keyboard);
  glm::vec4 area;
  if (r.Field("touchArea", area)) touchAreaNormalized = Rect{{area.x, area.y}, {area.z, area.w}};
}

void VirtualJoystick::SetInputFromOffset(glm::vec2 offset) {
  glm::vec2 v = radius > 0 ? offset / radius : glm::vec2(0.0f);
  float len = glm::length(v);
  // With a radius of 90, an offset of (180, 0) gives length 2 and is cut to (1, 0), while (4.5, 0)
  // gives 0.05 and falls inside the default dead zone of 0.08.
  if (len > 1) v /= len;
  if (len < deadZone) v = glm::vec2(0.0f);
  m_input = v;
}

void VirtualJoystick::OnPointerDown(glm::vec2 p) {
  m_center = p;
  m_backgroundVisible = true;
  OnDrag(p);
}

void VirtualJoystick::OnDrag(glm::vec2 p) { SetInputFromOffset(p - m_center); }

void VirtualJoystick::OnPointerUp(glm::vec2) {
  m_backgroundVisible = false;
  ResetInput();
}

void VirtualJoystick::Update() {
  Input& in = scene().input();
  glm::vec2 size = in.screenSize;
  Rect area{touchAreaNormalized.min * size, touchAreaNormalized.max * size};
  for (const Touch& t : in.touches()) {
    // A touch that lands on a button belongs to the button, not the stick.
    if (m_finger < 0 && t.phase == TouchPhase::Began && area.Contains(t.position) && !in.IsOverUI(t.position)) {
      m_finger = t.fingerId;
      // The finger takes over from the keys without a pointer-up; OnPointerDown simply moves the
      // centre.
      m_keyboardActive = false;
      OnPointerDown(t.position);
      continue;
    }
    if (t.fingerId != m_finger) continue;
    if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) {
      m_finger = -1;
      OnPointerUp(t.position);
    } else if (t.phase == TouchPhase::Moved) {
      OnDrag(t.position);
    }
  }
  if (m_finger >= 0 || !keyboard) return;
  glm::vec2 axis = in.KeyboardAxis();
  if (axis != glm::vec2(0.0f)) {
    // Keys act like a finger held at full push in that direction.
    if (!m_keyboardActive) {
      m_keyboardActive = true;
      // On a 1000 by 800 screen the keyboard stick is centred at (500, 160).
      OnPointerDown(m_center = glm::vec2(size.x * 0.5f, size.y * 0.2f));
    }
    // Normalizing gives diagonals the same push as straight directions; the zero axis, which has
    // no direction, was excluded above.
    OnDrag(m_center + glm::normalize(axis) * radius);
  } else if (m_keyboardActive) {
    m_keyboardActive = false;
    OnPointerUp(m_center);
  }
}

void VirtualJoystick::OnDisable() {
  m_finger = -1;
  m_keyboardActive = false;
  m_backgroundVisible = false;
  ResetInput();
}

}  // namespace eng
