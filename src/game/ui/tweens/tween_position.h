#pragma once
// Moves its object from `from` to `to` (local positions).
#include <glm/glm.hpp>

#include "game/ui/tweens/tween.h"

namespace game {

class TweenPosition : public Tween {
 public:
  glm::vec3 from{0.0f};
  glm::vec3 to{0.0f};
  void Read(eng::FieldReader& reader) override;

 protected:
  void Apply(float t) override;
};

// Grows its object from `from` to `to` (local scale) with a small overshoot: a station popping up.
class TweenScale : public Tween {
 public:
  glm::vec3 from{0.0f};
  glm::vec3 to{1.0f};
  void Read(eng::FieldReader& reader) override;

 protected:
  void Apply(float t) override;
};

}  // namespace game
