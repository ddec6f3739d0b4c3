#include "app/autoplay/hud_glances.h"

namespace app {
namespace {
// A new player looks for the settings once the first rush of the tutorial is over.
constexpr double kOptionsAfter = 90.0;
}  // namespace

std::optional<HudGlance> NextGlance(const HudState& now, HudSeen& seen) {
  if (now.workersHired > seen.workersSeen) {
    seen.workersSeen = now.workersHired;
    return HudGlance{"Employment", "looks at the staff"};
  }
  if (now.travelShown && !seen.travelSeen) {
    seen.travelSeen = true;
    return HudGlance{"StageSelect", "looks at the restaurants"};
  }
  if (now.gameSeconds >= kOptionsAfter && !seen.optionsSeen) {
    seen.optionsSeen = true;
    return HudGlance{"Option", "looks at the options"};
  }
  return std::nullopt;
}

}  // namespace app
