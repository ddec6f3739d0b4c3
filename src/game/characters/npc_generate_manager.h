#pragma once
// Spawns customers from a pool and keeps the worker roster.
#include "game/core/component_singleton.h"

class NPCGenerateManager : public game::ComponentSingleton<NPCGenerateManager> {
 public:
  // Takes every character back into its pool.
  void Clear() {}
};
