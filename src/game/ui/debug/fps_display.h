#pragma once
// The frame-time overlay: a smoothed frame time and the frame rate it amounts to, in the top
// left corner. Switched on and off from the developer panel; off by default.
#include <string>

#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "game/ui/screen_label.h"

namespace game {

class FPSDisplay : public eng::Component {
 public:
  static constexpr float kSmoothing = 0.1f;

  void Update() override;
  // The overlay for a screen of `screen` pixels.
  ScreenLabel Label(glm::vec2 screen) const;
  std::string Text() const;

  // Smoothed real frame time, seconds.
  float deltaTime = 0;
};

}  // namespace game
