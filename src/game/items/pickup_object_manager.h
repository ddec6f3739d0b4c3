#pragma once
// The pool of carried items.
#include "game/core/component_singleton.h"

class PickupObjectManager : public game::ComponentSingleton<PickupObjectManager> {
 public:
  // Takes every item back into its pool.
  void Clear() {}
};
