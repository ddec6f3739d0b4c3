#pragma once
// Moves a block of UI elements as one: every UIElement on this object and below it is placed
// at its authored offset plus the group's position (plus the positions of the groups above
// it). A group below owns its own subtree, so groups nest: a marker moves with the thing it
// follows, and the arrow inside it moves again around the marker.
//
// The authored offsets are recorded the first time the group is placed, and only then: the
// group's elements are the ones below it at that moment (templates are instanced whole).
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace eng {

class UIElement;

class UIGroup : public Component {
 public:
  UIGroup() { ++s_made; }
  void Awake() override { SetUpdating(false); }

  glm::vec2 position() const { return m_position; }
  // Places every element of the group (and of the groups inside it) at once.
  void SetPosition(glm::vec2 position);
 private:
  void Capture();
  struct Entry {
    Ref<UIElement> element;
    glm::vec2 base;
  };
  glm::vec2 ParentOffset() const;
  bool AboveStillValid() const;
  void Apply(glm::vec2 parentOffset);
  void Collect(GameObject* object, bool isRoot);

  glm::vec2 m_position{0.0f};
  bool m_captured = false;
  // The groups above this one, as a walk up the parents would find them, kept while the chain
  // of parents is the same, every group in it is still there and no group has been made since
  // (a new one may sit on an object in the chain).
  static inline uint64_t s_made = 0;
  mutable uint64_t m_aboveMade = 0;
  mutable std::vector<const Transform*> m_aboveChain;
  mutable std::vector<Ref<UIGroup>> m_above;
  std::vector<Entry> m_elements;
  std::vector<Ref<UIGroup>> m_groups;
};

}  // namespace eng
