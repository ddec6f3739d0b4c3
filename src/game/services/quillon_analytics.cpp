#include "game/services/quillon_analytics.h"

#include "engine/core/log.h"
#include "game/core/game_env.h"

namespace game {

namespace Quillon {

void Analytics::Load(std::function<void()> complete) {
  m_appToken = game::Env().config.GetString("AttributionAppToken", "sushiharbor01");
  // The start-up chain goes on once the analytics service reports that it is initialised,
  // so the remote configuration that settles the A/B group is being fetched by then.
  game::Env().analytics->Initialize(std::move(complete));
  game::Env().attribution->Start(m_appToken);
  eng::log::Info("Attribution service started");
}

}  // namespace Quillon

}  // namespace game
