#include "game/characters/hired/hired_components.h"

#include "game/characters/hired/hired_worker_controller.h"

namespace game {

void RegisterHiredComponents(eng::ComponentRegistry& r) { r.Register<HireWorkerController>("HireWorkerController"); }

}  // namespace game
