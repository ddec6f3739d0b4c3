#pragma once
// A UI pop: the elements of its object grow to `peak` times their size and settle back within
// one pass (the money counter's label when the amount changes at once).
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/object.h"
#include "game/ui/tweens/tween.h"

namespace eng {
class UIElement;
}

namespace game {

class TweenUIPulse : public Tween {
 public:
  float peak = 1.2f;
  void Read(eng::FieldReader& reader) override;

 protected:
  void Apply(float t) override;

 private:
  struct Base {
    eng::Ref<eng::UIElement> element;
    glm::vec2 size;
    float pixelSize;
  };
  std::vector<Base> m_base;
  eng::Ref<eng::GameObject> m_capturedOf;
};

}  // namespace game
