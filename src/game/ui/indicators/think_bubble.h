#pragma once
// A thought bubble a station keeps over something for as long as its cause lasts (a full
// pile, a customer waiting at an empty counter): asked for once, given back when the cause
// ends. The bubbles come from the HUD's marker pool, one per target.
//
// Wanted() is the station's own truth; headless, without a HUD, there is no marker to show it.
#include <string>

#include "engine/core/object.h"

namespace eng {
class GameObject;
class Transform;
}

namespace game {

class UIIndicatorThink;

class ThinkBubble {
 public:
  // The bubble with the picture "Texture/{image}" over `target`, unless it is up already.
  void Show(eng::Transform* target, const std::string& image);
  void Hide();
  bool Wanted() const { return m_wanted; }
  // The marker in the HUD's pool, while there is one.
  UIIndicatorThink* Marker() const;

 private:
  eng::Ref<eng::GameObject> m_target;
  bool m_wanted = false;
};

}  // namespace game
