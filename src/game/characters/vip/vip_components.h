#pragma once
// Template names of the VIP's component types.
#include "engine/templates/component_registry.h"

namespace game {

void RegisterVipComponents(eng::ComponentRegistry& registry);

}  // namespace game
