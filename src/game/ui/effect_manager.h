#pragma once
// Pooled effects (dust, splashes, coins).
#include "game/core/component_singleton.h"

enum class EffectType : int32_t {
  None = -1, Sleep = 0, WaterExplosion = 1, BuildDust = 2, UIFlyMoney = 3, UIFlyMoneyScatter = 4,
  CookFire = 5, Upgrade = 6,
};

class EffectManager : public game::ComponentSingleton<EffectManager> {
 public:
  // Takes every effect back into its pool.
  void Clear() {}
};
