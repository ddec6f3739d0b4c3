#pragma once
// The play-time overlay for testers: hours, minutes and seconds of total play, under the
// frame-time line. Switched on and off from the developer panel; off by default.
#include <string>

#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "game/ui/screen_label.h"

namespace game {

class TimeDisplay : public eng::Component {
 public:
  void Awake() override { SetUpdating(false); }
  ScreenLabel Label(glm::vec2 screen) const;
  // "{hh}:{mm}:{ss}" of `seconds`, whole units.
  static std::string Text(double seconds);
};

}  // namespace game
