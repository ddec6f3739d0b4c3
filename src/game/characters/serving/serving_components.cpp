#include "game/characters/serving/serving_components.h"

#include "game/characters/serving/serving_worker_controller.h"

namespace game {

// ServingController itself is registered with the stations' types; the pile (ServingStack)
// with the items'.
void RegisterServingComponents(eng::ComponentRegistry& r) {
  r.Register<ServingWorkerController>("ServingWorkerController");
}

}  // namespace game
