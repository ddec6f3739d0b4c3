#pragma once
// A screen button: a touch that begins and ends inside it clicks it once. A touch counts only
// for the topmost raycast target under the finger when it lands, so a popup's panel shields
// the buttons of the screen below it.
#include <functional>

#include "engine/ui/ui_elements.h"

namespace eng {

class UIButton : public UIElement {
 public:
  UIButton() { raycastTarget = true; }

  std::function<void()> onClick;
  bool interactable = true;

  void Read(FieldReader& reader) override;
  void Awake() override {}
  void Update() override;
  // A finger that was pressing when the button went away must not click it when it comes back.
  void OnDisable() override { m_finger = -1; }

  bool pressed() const { return m_finger >= 0; }

 private:
  int m_finger = -1;
};

}  // namespace eng
