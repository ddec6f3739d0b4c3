#include "game/characters/vip/vip_components.h"

#include "game/characters/vip/vip_controller.h"

namespace game {

void RegisterVipComponents(eng::ComponentRegistry& registry) { registry.Register<VIPController>("VIPController"); }

}  // namespace game
