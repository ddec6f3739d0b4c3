#pragma once
#include "engine/templates/component_registry.h"

namespace game {

// The production line's template component types: the worker seats (fishing, chef, counter),
// their piles, the port with its ship and route points.
void RegisterProductionComponents(eng::ComponentRegistry& registry);

}  // namespace game
