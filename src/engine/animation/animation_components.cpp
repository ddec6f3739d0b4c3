#include "engine/animation/animation_components.h"

#include "engine/animation/animator.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/nav/nav_mesh_surface.h"

namespace eng {

void RegisterAnimationAndNavComponents(ComponentRegistry& r) {
  r.Register<Animator>("Animator");
  r.Register<NavMeshAgent>("NavMeshAgent");
  r.Register<NavMeshSurface>("NavMeshSurface");
  r.Register<NavMeshFloor>("NavMeshFloor");
  r.Register<NavMeshObstacle>("NavMeshObstacle");
}

}  // namespace eng
