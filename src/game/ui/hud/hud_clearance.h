#pragma once
// What a marker pinned to the screen's edge must keep clear of: the money counter and the
// in-game buttons. A marker held at the edge would otherwise sit on them (the counter sits on
// the top edge, the buttons on the right), hiding the purse or taking the tap meant for a
// button.
#include <vector>

#include <glm/glm.hpp>

namespace eng {
class Scene;
}

namespace game::hud {

struct CanvasRect {
  glm::vec2 min, max;
};

// The canvas rectangles of the money counter and of every in-game button that shows, measured
// once a frame (valid until the next call).
const std::vector<CanvasRect>& Clearances(eng::Scene& scene);

// `place` (canvas) moved off every rectangle of `clear` that a marker of `radius` there would
// cover: straight in from the edge it is pinned to (`edgeX`: left or right, `edgeY`: top or
// bottom), the shorter way when it is pinned to both.
glm::vec2 KeepClear(glm::vec2 place, float radius, bool edgeX, bool edgeY, const std::vector<CanvasRect>& clear);

}  // namespace game::hud
