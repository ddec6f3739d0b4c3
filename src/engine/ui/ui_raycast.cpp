#include "engine/ui/ui_raycast.h"

#include <algorithm>
#include <vector>

#include "engine/core/scene.h"
#include "engine/ui/ui_elements.h"

namespace eng {
namespace {

// Where an element comes in the drawing walk (roots in scene order, each object's own
// elements before its children's, children in order), as a sequence compared element by
// element: the root's place, then 1 + the child's place at each level, then 0 and the
// component's place on its object.
std::vector<size_t> DrawPlace(const std::vector<GameObject*>& roots, const UIElement& e) {
  std::vector<size_t> place;
  const GameObject* go = e.gameObject();
  const auto& own = go->components();
  place.push_back(size_t(std::find_if(own.begin(), own.end(), [&](auto& c) { return c.get() == &e; }) -
                         own.begin()));
  place.push_back(0);
  const Transform* t = &go->transform();
  for (; t->parent(); t = t->parent()) place.push_back(1 + size_t(t->GetSiblingIndex()));
  place.push_back(size_t(std::find(roots.begin(), roots.end(), t->gameObject()) - roots.begin()));
  std::reverse(place.begin(), place.end());
  return place;
}

}  // namespace

UIElement* RaycastUI(Scene& scene, glm::vec2 point) {
  const glm::vec2 screen = scene.input().screenSize;
  // The last one drawn over the point is the one the player sees there. Only the few elements
  // under the point need their drawing places worked out, not the whole UI walked.
  std::vector<UIElement*> hits;
  for (UIElement* e : scene.FindObjectsOfType<UIElement>())
    if (e->raycastTarget && e->Contains(screen, point)) hits.push_back(e);
  if (hits.size() <= 1) return hits.empty() ? nullptr : hits.front();
  const std::vector<GameObject*> roots = scene.RootObjects();
  UIElement* top = hits.front();
  std::vector<size_t> topPlace = DrawPlace(roots, *top);
  for (size_t i = 1; i < hits.size(); ++i) {
    std::vector<size_t> place = DrawPlace(roots, *hits[i]);
    if (place > topPlace) {
      top = hits[i];
      topPlace = std::move(place);
    }
  }
  return top;
}

void InstallUIRaycaster(Scene& scene) {
  // The input belongs to the scene, so the scene outlives the function it holds.
  Scene* s = &scene;
  scene.input().isOverUI = [s](glm::vec2 p) { return RaycastUI(*s, p) != nullptr; };
}

}  // namespace eng
