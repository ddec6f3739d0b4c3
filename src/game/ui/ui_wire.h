#pragma once
// Button wiring through handles: a click that arrives after its owner is gone does nothing.
#include "engine/core/object.h"
#include "engine/ui/ui_button.h"

namespace game {

template <class T, class F>
void WireButton(eng::UIButton* button, T* owner, F action) {
  if (!button) return;
  eng::Ref<T> self(owner);
  button->onClick = [self, action] {
    if (T* t = self.get()) action(*t);
  };
}

}  // namespace game
