#pragma once
// Hit testing of the screen-space UI: which raycast-target element lies under a point. Later
// elements are drawn over earlier ones, so the last one containing the point is on top.
#include <glm/glm.hpp>

namespace eng {

class Scene;
class UIElement;

// The topmost active raycast target containing `point` (screen pixels), or null.
UIElement* RaycastUI(Scene& scene, glm::vec2 point);
// Points the scene's input at RaycastUI, so touches over the UI never reach the world.
void InstallUIRaycaster(Scene& scene);

}  // namespace eng
