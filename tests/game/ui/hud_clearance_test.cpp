// Markers pinned to the screen's edge step off the money counter and the HUD buttons.
#include "game/ui/hud/hud_clearance.h"

#include <gtest/gtest.h>

using game::hud::CanvasRect;
using game::hud::KeepClear;

namespace {

// A 1280 x 720 canvas (origin at the centre): the counter on the top edge's middle, two
// buttons stacked at the top right.
const std::vector<CanvasRect> kHud = {
    {{-110, 288}, {110, 344}},  // money counter
    {{546, 266}, {622, 342}},   // options
    {{546, 178}, {622, 254}},   // staff
};

TEST(HudClearance, PinnedMarkersStepInwardsOffTheCounterAndTheButtons) {
  const float r = 45, gap = 6;
  struct Case {
    const char* name;
    glm::vec2 place;
    bool edgeX, edgeY;
    glm::vec2 held;
  };
  const Case cases[] = {
      {"on screen: left where it is", {0, 310}, false, false, {0, 310}},
      {"top edge under the counter: below it", {20, 310}, false, true, {20, 288 - r - gap}},
      {"top edge beside the counter: left alone", {-300, 310}, false, true, {-300, 310}},
      {"right edge on the options button: left of it", {590, 300}, true, false, {546 - r - gap, 300}},
      {"right edge on the staff button: left of it", {590, 200}, true, false, {546 - r - gap, 200}},
      {"right edge below the buttons: left alone", {590, -100}, true, false, {590, -100}},
      {"top right corner: the shorter way (left)", {590, 310}, true, true, {546 - r - gap, 310}},
      {"bottom edge: nothing there", {0, -310}, false, true, {0, -310}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    glm::vec2 held = KeepClear(k.place, r, k.edgeX, k.edgeY, kHud);
    EXPECT_NEAR(held.x, k.held.x, 1e-3f);
    EXPECT_NEAR(held.y, k.held.y, 1e-3f);
  }
}

}  // namespace
