/*
 * Makes the VIP's controller available to the component registry, so templates can create it.
 */
#include "game/characters/vip/vip_components.h"

#include "game/characters/vip/vip_controller.h"
#include "game/core/game_components.h"

namespace game {

void RegisterVipComponents(eng::ComponentRegistry& registry) { Register<VIPController>(registry); }

}  // namespace game
