/*
 * Checks which HUD buttons the autoplayer taps as a run goes on. Each case feeds its moments in
 * order through one shared HudSeen, so a later moment can yield only what earlier ones have not
 * used up.
 */
#include "app/autoplay/hud_glances.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Plays a run's moments through one memory of what was seen, and lists the buttons tapped.
std::vector<std::string> Taps(const std::vector<app::HudState>& moments) {
  app::HudSeen seen;
  std::vector<std::string> out;
  // One moment may hold several glances, so ask until none is left.
  for (const app::HudState& now : moments)
    while (auto g = app::NextGlance(now, seen)) out.push_back(g->button);
  return out;
}

// In the staff case the middle count goes 1, 1, 3: the repeat adds no tap, and the jump by two
// adds one.
TEST(HudGlances, EachNewThingIsLookedAtOnceAndNothingTwice) {
  const struct {
    const char* name;
    std::vector<app::HudState> moments;
    std::vector<std::string> taps;
  } cases[] = {
      {"a fresh start", {{0, 0, false}, {10, 0, false}}, {}},
      {"the options once settled in", {{30, 0, false}, {100, 0, false}, {200, 0, false}}, {"Option"}},
      {"the staff after each hire", {{20, 1, false}, {25, 1, false}, {40, 3, false}}, {"Employment", "Employment"}},
      {"the restaurants once travel opens", {{10, 0, true}, {20, 0, true}}, {"StageSelect"}},
      {"all at one moment, staff first", {{120, 2, true}}, {"Employment", "StageSelect", "Option"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Taps(c.moments), c.taps);
  }
}

}  // namespace
