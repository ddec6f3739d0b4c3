#pragma once
// The HUD's stick: the platform stick with an on/off switch and a safety timer that gives
// control back after a camera show that forgot to.
#include "engine/ui/virtual_joystick.h"

namespace game {

class Joystick : public eng::VirtualJoystick {
 public:
  void Read(eng::FieldReader& reader) override;
  void Update() override;

  bool Enable() const { return m_enable; }
  void SetEnable(bool enable);

  bool touchDown = false;
  float falseTime = 0;
  // The fixed-position variant keeps its input when the finger lifts.
  bool fixedPosition = false;
  static constexpr float kSafetyTime = 4.0f;

 protected:
  void OnPointerDown(glm::vec2 position) override;
  void OnDrag(glm::vec2 position) override;
  void OnPointerUp(glm::vec2 position) override;

 private:
  bool m_enable = true;
  // Where the holding finger (or the keys' stand-in) is now, kept while the stick is off so
  // that the stick can take it up when it comes back on.
  glm::vec2 m_pointer{0.0f};
};

}  // namespace game
