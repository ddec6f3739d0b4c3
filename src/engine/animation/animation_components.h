#pragma once
// Registers the Animator and the navigation components (NavMeshAgent, NavMeshSurface,
// NavMeshFloor, NavMeshObstacle) under their template names.
#include "engine/templates/component_registry.h"

namespace eng {
void RegisterAnimationAndNavComponents(ComponentRegistry& registry);
}  // namespace eng
