#include "game/characters/serving/serving_components.h"

#include "game/characters/serving/serving_controller.h"
#include "game/characters/serving/serving_worker_controller.h"
#include "game/core/game_components.h"

namespace game {

// The pile a serving worker carries (ServingStack) is an item and registers with the items.
void RegisterServingComponents(eng::ComponentRegistry& r) {
  Register<ServingController>(r);
  Register<ServingWorkerController>(r);
}

}  // namespace game
