#include "engine/ui/ui_raycast.h"

#include "engine/core/scene.h"
#include "engine/ui/ui_elements.h"

namespace eng {

UIElement* RaycastUI(Scene& scene, glm::vec2 point) {
  UIElement* top = nullptr;
  const glm::vec2 screen = scene.input().screenSize;
  // The last one drawn over the point is the one the player sees there.
  for (UIElement* e : UIElementsInDrawOrder(scene))
    if (e->raycastTarget && e->Contains(screen, point)) top = e;
  return top;
}

void InstallUIRaycaster(Scene& scene) {
  // The input belongs to the scene, so the scene outlives the function it holds.
  Scene* s = &scene;
  scene.input().isOverUI = [s](glm::vec2 p) { return RaycastUI(*s, p) != nullptr; };
}

}  // namespace eng
