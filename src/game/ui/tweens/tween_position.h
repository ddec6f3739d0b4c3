#pragma once
// Moves its target from `from` to `to` (local positions). With `local`, the target instead
// rises from where it stood when the tween started, along the world's up direction, by the
// blend of `from.x` and `to.x` (a sign bobbing over its post wherever the post stands).
//
// JSON fields: Tween's, plus "from", "to", "local".
#include <glm/glm.hpp>

#include "game/ui/tweens/tween.h"

namespace game {

class TweenPosition : public Tween {
 public:
  glm::vec3 from{0.0f};
  glm::vec3 to{0.0f};
  bool local = false;
  // Where the target stood when the tween last started in `local` mode.
  glm::vec3 originPosition{0.0f};
  void Read(eng::FieldReader& reader) override;

 protected:
  void Apply(float t) override;
  void OnPlay() override;
};

// Grows its target from `from` to `to` (local scale) along its curve; without an authored
// curve, with a small overshoot: a station popping up.
//
// JSON fields: Tween's, plus "from", "to".
class TweenScale : public Tween {
 public:
  glm::vec3 from{0.0f};
  glm::vec3 to{1.0f};
  void Read(eng::FieldReader& reader) override;

 protected:
  void Apply(float t) override;
  float Ratio(float progress) const override;
};

}  // namespace game
