#pragma once
// The HUD is laid out on a 1280x720 landscape canvas. A window of another size sees the same
// layout scaled: the game places and touches its UI on a canvas of framebuffer / scale, and the
// draw list's screen-space items are scaled up to framebuffer pixels when drawn. On a phone held
// upright (390x844 or 1170x2532 alike) the buttons and cards keep a size a finger and an eye can
// use instead of covering a third of the screen or shrinking to specks.
#include <glm/glm.hpp>

#include "render/draw_list.h"

namespace render {

// Framebuffer pixels per canvas unit: the height's share of 720 on a screen 16:9 or wider, and
// sqrt(width x height) against 1280x720 on a narrower one, which is the rule the camera widens
// its view by, so the world and the HUD keep their sizes against each other on every screen.
float UiScaleFor(glm::vec2 framebuffer);

// Scales every screen-space item of the list (UI rectangles, circles and texts, the pixel size
// of world labels) from canvas units to framebuffer pixels.
void ScaleScreenItems(DrawList& list, float scale);

}  // namespace render
