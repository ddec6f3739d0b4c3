#pragma once
// Each subsystem registers its template component types in a function of its own; the game's
// registry is the sum of them.
#include "engine/templates/component_registry.h"

namespace game {

void RegisterCoreComponents(eng::ComponentRegistry& registry);
void RegisterStationsComponents(eng::ComponentRegistry& registry);
void RegisterItemsComponents(eng::ComponentRegistry& registry);
void RegisterCharactersComponents(eng::ComponentRegistry& registry);
void RegisterSushibarComponents(eng::ComponentRegistry& registry);
void RegisterProductionComponents(eng::ComponentRegistry& registry);
void RegisterCustomersComponents(eng::ComponentRegistry& registry);
void RegisterUiComponents(eng::ComponentRegistry& registry);
void RegisterHiredComponents(eng::ComponentRegistry& registry);
void RegisterServingComponents(eng::ComponentRegistry& registry);
void RegisterVipComponents(eng::ComponentRegistry& registry);

}  // namespace game
