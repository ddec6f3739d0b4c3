/*
 * Makes the animator and the navigation components known to the registry passed in, with one
 * Register call for each component type.
 */
#include "engine/animation/animation_components.h"

#include "engine/animation/animator.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/nav/nav_mesh_surface.h"

namespace eng {

void RegisterAnimationAndNavComponents(ComponentRegistry& r) {
  r.Register<Animator>();
  r.Register<NavMeshAgent>();
  r.Register<NavMeshSurface>();
  r.Register<NavMeshFloor>();
  r.Register<NavMeshObstacle>();
}

}  // namespace eng
