#pragma once
// Template names of the eating stations' component types.
#include "engine/templates/component_registry.h"

namespace game {

void RegisterSushibarComponents(eng::ComponentRegistry& registry);

}  // namespace game
