#include "game/services/quillon_analytics.h"

#include "game/core/game_env.h"

namespace Quillon {

void Analytics::Load(std::function<void()> complete) {
  m_appToken = game::Env().config.GetString("AttributionAppToken", "sushiharbor01");
  game::Env().attribution->Start(m_appToken);
  game::Env().analytics->Initialize(std::move(complete));
}

}  // namespace Quillon
