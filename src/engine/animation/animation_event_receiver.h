#pragma once
// Components that want to hear the events authored on animation clips implement this. The
// Animator calls it on every enabled receiver of its own object, in component order.
#include <string>

namespace eng {

class AnimationEventReceiver {
 public:
  virtual void OnAnimationEvent(const std::string& name) = 0;

 protected:
  ~AnimationEventReceiver() = default;
};

}  // namespace eng
