/*
 * Adds the hired worker's controller to the component registry, making its type known there.
 */
#include "game/characters/hired/hired_components.h"

#include "game/characters/hired/hired_worker_controller.h"
#include "game/core/game_components.h"

namespace game {

void RegisterHiredComponents(eng::ComponentRegistry& r) { Register<HireWorkerController>(r); }

}  // namespace game
