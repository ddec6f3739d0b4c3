#include "game/ui/debug/fps_display.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/core/scene.h"

namespace game {

void FPSDisplay::Update() {
  // Unscaled, so the overlay reads the machine's pace even at a doubled game speed.
  deltaTime += (scene().time().unscaledDeltaTime - deltaTime) * kSmoothing;
}

std::string FPSDisplay::Text() const {
  // Before the first frame there is no rate to divide by.
  const float fps = deltaTime > 0 ? 1.0f / deltaTime : 0.0f;
  return fmt::format("{:.1f} ms ({:.0f} fps)", deltaTime * 1000.0f, fps);
}

ScreenLabel FPSDisplay::Label(glm::vec2 screen) const {
  const float h = std::floor(screen.y * 2.0f / 100.0f);
  return {{0.0f, 0.0f, screen.x, h}, h, {0.0f, 0.0f, 0.5f, 1.0f}, Text()};
}

}  // namespace game
