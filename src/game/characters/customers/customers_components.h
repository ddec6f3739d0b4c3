#pragma once
// The template component types of the customers, their routes and seats. "ChairSeat" and
// "PathController" are registered with the stations.
#include "engine/templates/component_registry.h"

namespace game {

void RegisterCustomersComponents(eng::ComponentRegistry& registry);

}  // namespace game
