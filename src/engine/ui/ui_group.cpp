/*
 * Moves UI elements by rewriting their offsets from recorded base values, so repeated moves never
 * add up. SetPosition records the subtree once, sums the positions of the groups above, then
 * passes the total down through the nested groups.
 */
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

bool UIGroup::AboveStillValid() const {
  // Constructing this group has already raised s_made above the initial 0 of m_aboveMade, so the
  // first call rebuilds the cache.
  if (m_aboveMade != s_made) return false;
  size_t k = 0;
  for (const Transform* t = transform().parent(); t; t = t->parent(), ++k)
    if (k >= m_aboveChain.size() || m_aboveChain[k] != t) return false;
  // Catches a chain that has become shorter, which the loop alone would accept.
  if (k != m_aboveChain.size()) return false;
  for (const Ref<UIGroup>& g : m_above)
    if (!g) return false;
  return true;
}

glm::vec2 UIGroup::ParentOffset() const {
  // Markers are placed every frame; looking up each parent's components every time was most
  // of the cost of placing one.
  if (!AboveStillValid()) {
    m_aboveMade = s_made;
    m_aboveChain.clear();
    m_above.clear();
    for (Transform* t = transform().parent(); t; t = t->parent()) {
      m_aboveChain.push_back(t);
      if (UIGroup* g = t->gameObject()->GetComponent<UIGroup>()) m_above.emplace_back(g);
    }
  }
  glm::vec2 sum(0.0f);
  for (const Ref<UIGroup>& g : m_above) sum += g->m_position;
  return sum;
}

void UIGroup::Apply(glm::vec2 parentOffset) {
  // With a base of (10, 5), a position of (100, 0) and a parent offset of (20, 30), the element
  // ends at (130, 35).
  glm::vec2 total = parentOffset + m_position;
  for (Entry& e : m_elements)
    if (UIElement* el = e.element.get()) el->offset = e.base + total;
  for (Ref<UIGroup>& g : m_groups)
    if (UIGroup* inner = g.get()) {
      // A nested group that was never placed has no entries yet; it must record its offsets before
      // they are changed.
      if (!inner->m_captured) inner->Capture();
      inner->Apply(total);
    }
}

}  // namespace eng
