#pragma once
// Button wiring through handles: a click that arrives after its owner is gone does nothing.
// Every wired button clicks audibly.
#include "engine/core/object.h"
#include "engine/ui/ui_button.h"
#include "game/core/game_sound.h"

namespace game {

template <class T, class F>
void WireButton(eng::UIButton* button, T* owner, F action) {
  if (!button) return;
  eng::Ref<T> self(owner);
  button->onClick = [self, action] {
    T* t = self.get();
    if (!t) return;
    sound::Play(sound::kButton);
    action(*t);
  };
}

}  // namespace game
