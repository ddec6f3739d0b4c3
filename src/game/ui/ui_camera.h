#pragma once
// The main camera and the UI canvas as the world-anchored widgets see them. The canvas is the
// screen in pixels with its origin at the centre; screen pixels have theirs at the bottom-left.
#include <glm/glm.hpp>

#include "engine/core/function.h"

namespace eng {
class Scene;
class Transform;
}

namespace game {

namespace ui {
// The camera rig's view (CameraFollow), with the renderer's projection.
eng::CameraView MainCamera(eng::Scene& scene);
eng::CanvasView Canvas(eng::Scene& scene);
// Canvas position of a world point seen by the main camera.
glm::vec2 WorldToCanvas(eng::Scene& scene, glm::vec3 world);
// Canvas position to screen pixels.
glm::vec2 CanvasToScreen(eng::Scene& scene, glm::vec2 canvas);
glm::vec2 ScreenToCanvas(eng::Scene& scene, glm::vec2 screen);
// Screen pixels of a world point seen by the main camera.
glm::vec2 WorldToScreen(eng::Scene& scene, glm::vec3 world);
// Where an object is on screen: the centre of its UI element when it has one (a HUD icon, a
// price display), else its world position seen by the main camera.
glm::vec2 ScreenPointOf(eng::Scene& scene, const eng::Transform& t);
}  // namespace ui

}  // namespace game
