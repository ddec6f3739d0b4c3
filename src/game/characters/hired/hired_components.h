#pragma once
#include "engine/templates/component_registry.h"

namespace game {

// The hired workers' template component types: the fisher's, cook's and cashier's controller.
void RegisterHiredComponents(eng::ComponentRegistry& registry);

}  // namespace game
