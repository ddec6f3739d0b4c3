#pragma once
// The looks a person takes at the screen's own buttons between jobs: the staff overview after
// a new worker joins, the options once settled in, the restaurant list once travel opens. Each
// popup is opened with its HUD button and left again by its way out (Autoplayer::HandleScreens).
#include <optional>
#include <string>

namespace app {

struct HudState {
  double gameSeconds = 0;
  int workersHired = 0;     // hiring posts opened so far
  bool travelShown = false;  // the restaurant list's button is on screen
};

struct HudSeen {
  int workersSeen = 0;
  bool optionsSeen = false;
  bool travelSeen = false;
};

struct HudGlance {
  const char* button;  // the HUD button's name in the in-game root
  const char* what;    // the plain action for the timeline
};

// The next look worth taking, and marks it as taken in `seen`; none when nothing is new.
std::optional<HudGlance> NextGlance(const HudState& now, HudSeen& seen);

}  // namespace app
