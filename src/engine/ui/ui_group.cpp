#include "engine/ui/ui_group.h"

#include "engine/core/game_object.h"
#include "engine/ui/ui_elements.h"

namespace eng {

void UIGroup::SetPosition(glm::vec2 position) {
  m_position = position;
  if (!m_captured) Capture();
  Apply(ParentOffset());
}

void UIGroup::Capture() {
  m_elements.clear();
  m_groups.clear();
  Collect(gameObject(), true);
  m_captured = true;
}

void UIGroup::Collect(GameObject* object, bool isRoot) {
  if (!isRoot) {
    if (UIGroup* inner = object->GetComponent<UIGroup>()) {
      m_groups.emplace_back(inner);
      return;
    }
  }
  for (UIElement* e : object->GetComponents<UIElement>()) m_elements.push_back({Ref<UIElement>(e), e->offset});
  for (Transform* child : object->transform().children()) Collect(child->gameObject(), false);
}

glm::vec2 UIGroup::ParentOffset() const {
  glm::vec2 sum(0.0f);
  for (Transform* t = transform().parent(); t; t = t->parent())
    if (UIGroup* g = t->gameObject()->GetComponent<UIGroup>()) sum += g->m_position;
  return sum;
}

void UIGroup::Apply(glm::vec2 parentOffset) {
  glm::vec2 total = parentOffset + m_position;
  for (Entry& e : m_elements)
    if (UIElement* el = e.element.get()) el->offset = e.base + total;
  for (Ref<UIGroup>& g : m_groups)
    if (UIGroup* inner = g.get()) {
      if (!inner->m_captured) inner->Capture();
      inner->Apply(total);
    }
}

}  // namespace eng
