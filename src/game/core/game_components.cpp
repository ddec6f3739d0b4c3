/*
 * Fills one registry by handing it to each subsystem's function in turn; LocalGameEnv runs this
 * after the engine's own registration and before it creates the template library.
 */
#include "game/core/game_components.h"

#include "game/core/game_env.h"

namespace game {

void RegisterGameComponents(eng::ComponentRegistry& registry) {
  RegisterCoreComponents(registry);
  RegisterStationsComponents(registry);
  RegisterItemsComponents(registry);
  RegisterCharactersComponents(registry);
  RegisterSushibarComponents(registry);
  RegisterCustomersComponents(registry);
  RegisterUiComponents(registry);
  RegisterHiredComponents(registry);
  RegisterServingComponents(registry);
  RegisterVipComponents(registry);
}

}  // namespace game
