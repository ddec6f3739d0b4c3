/*
 * Formats play time as text and places it as a screen label sized from the screen height, reading
 * zero while there is no analytics manager.
 */
#include "game/ui/hud/time_display.h"

#include <cmath>

#include <fmt/format.h>

#include "game/services/analytics_manager.h"

namespace game {

std::string TimeDisplay::Text(double seconds) {
  // Negative input becomes 0 and fractions are dropped; hours never wrap, so 3725.9 gives
  // 01:02:05.
  const long long total = seconds > 0 ? static_cast<long long>(seconds) : 0;
  return fmt::format("{:02}:{:02}:{:02}", total / 3600, total / 60 % 60, total % 60);
}

ScreenLabel TimeDisplay::Label(glm::vec2 screen) const {
  const float h = std::floor(screen.y * 2.0f / 100.0f);
  AnalyticsManager* analytics = AnalyticsManager::existing();
  return {{0.0f, h, screen.x, 2.0f * h}, h, {0.0f, 0.0f, 0.5f, 1.0f}, Text(analytics ? analytics->PlayTime() : 0.0)};
}

}  // namespace game
