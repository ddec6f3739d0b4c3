#pragma once
// The in-game HUD root.
#include "game/core/component_singleton.h"

class UIInGame : public game::ComponentSingleton<UIInGame> {
 public:
  // Forgets the markers of the stage that is being left.
  void Clear() {}
};
