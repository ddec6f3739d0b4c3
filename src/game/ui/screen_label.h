#pragma once
// A line of text the game asks to have drawn straight onto the screen each frame, outside the
// UI layout (the frame-time and play-time overlays). The window draws it; headless nobody does.
#include <string>

#include <glm/glm.hpp>

namespace game {

struct ScreenLabel {
  // x, y from the screen's top-left corner, then width and height, in pixels.
  glm::vec4 rect{0.0f};
  float fontSize = 0;
  glm::vec4 color{1.0f};
  std::string text;
};

}  // namespace game
