#pragma once
// Spawns customers from a pool and keeps the worker roster.
#include "game/core/component_singleton.h"

enum class CharacterType : int32_t;

class NPCGenerateManager : public game::ComponentSingleton<NPCGenerateManager> {
 public:
  // Takes every character back into its pool.
  void Clear() {}
  // Restarts the spawn timer.
  void RefreshTime() { m_time = 0; }
  // Engages the saved part-time worker of that kind, if one is engaged.
  void HirePartTimeNpc(CharacterType type) {}

  bool GenerateNPC = false;

 private:
  float m_time = 0;
};
