#pragma once
// Template names of the items' component types.
#include "engine/templates/component_registry.h"

namespace game {

void RegisterItemsComponents(eng::ComponentRegistry& registry);

}  // namespace game
