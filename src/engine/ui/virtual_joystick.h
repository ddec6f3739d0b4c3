#pragma once
// An on-screen stick. A finger that goes down inside `touchArea` (screen pixels, origin
// bottom-left) grabs it; the stick's centre is where the finger landed (a floating stick)
// and the direction is the finger's offset over `radius`, zero inside the dead zone and at
// most 1 long. While no finger holds it, the keyboard's arrows/WASD steer it.
//
// Subclasses hook the three pointer events to add rules of their own.
#include <glm/glm.hpp>

#include "engine/core/component.h"

namespace eng {

class VirtualJoystick : public Component {
 public:
  struct Rect {
    glm::vec2 min{0.0f}, max{1.0f};
    bool Contains(glm::vec2 p) const { return p.x >= min.x && p.y >= min.y && p.x <= max.x && p.y <= max.y; }
  };

  // Fraction of the screen the stick listens on; the default is the whole screen.
  Rect touchAreaNormalized{{0.0f, 0.0f}, {1.0f, 1.0f}};
  float radius = 90;       // pixels of travel for a full push
  float deadZone = 0.08f;  // fraction of radius
  bool keyboard = true;
  // Size of the drawn stick; 0 hides it while it still steers (screenshots without the HUD).
  float visualScale = 1;

  void Read(FieldReader& reader) override;
  void Update() override;
  void OnDisable() override;

  // Current input, zero when released.
  glm::vec2 Direction() const { return m_input; }
  // For the look: where the background sits and where the handle is (screen pixels).
  bool backgroundVisible() const { return m_backgroundVisible; }
  glm::vec2 backgroundCenter() const { return m_center; }
  glm::vec2 handlePosition() const { return m_center + m_input * radius; }
  bool holding() const { return m_finger >= 0; }

 protected:
  virtual void OnPointerDown(glm::vec2 position);
  virtual void OnDrag(glm::vec2 position);
  virtual void OnPointerUp(glm::vec2 position);
  // Zeroes the input and centres the handle.
  void ResetInput() { m_input = glm::vec2(0.0f); }
  void SetBackgroundVisible(bool v) { m_backgroundVisible = v; }
  void SetInputFromOffset(glm::vec2 offset);

  glm::vec2 m_input{0.0f};
  glm::vec2 m_center{0.0f};
  bool m_backgroundVisible = false;
  int m_finger = -1;
  bool m_keyboardActive = false;
};

}  // namespace eng
