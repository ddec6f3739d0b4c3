#pragma once
#include "engine/templates/component_registry.h"

namespace game {

// The serving staff's template component types: the serving worker's controller and its pile.
void RegisterServingComponents(eng::ComponentRegistry& registry);

}  // namespace game
