/*
 * Adds this folder's component classes to the registry through Register, which also passes on the
 * target words of a class with a static AddTargets.
 */
#include "game/core/camera_follow.h"
#include "game/core/game_components.h"
#include "game/core/game_manager.h"
#include "game/core/menu.h"
#include "game/core/stage.h"
#include "game/core/travel.h"
#include "game/core/variable_manager.h"

namespace game {

void RegisterCoreComponents(eng::ComponentRegistry& r) {
  Register<GameManager>(r);
  Register<VariableManager>(r);
  Register<CameraFollow>(r);
  Register<Stage>(r);
  Register<Travel>(r);
  Register<Menu>(r);
}

}  // namespace game
