#pragma once
// Each subsystem registers the template component types of its own folder in a function of its
// own; the game's registry is the sum of them.
//
// `Register<T>(registry)` is the one line a component needs: the template name is the class
// name, and a station, seat or pile kind with a static `AddTargets` brings its target words
// along (see stage_registry.h). A class the templates may already place but whose behaviour is
// not written yet is registered with `eng::Readiness::NotImplemented`, so `validate` refuses
// content that uses it; implementing it means dropping the mark.
#include "engine/templates/component_registry.h"
#include "game/core/stage_registry.h"

namespace game {

template <class T>
void Register(eng::ComponentRegistry& registry, eng::Readiness readiness = eng::Readiness::Implemented) {
  registry.Register<T>(readiness);
  if constexpr (requires(StageTargets& targets) { T::AddTargets(targets); }) T::AddTargets(StageTargets::Shared());
}

void RegisterCoreComponents(eng::ComponentRegistry& registry);
void RegisterStationsComponents(eng::ComponentRegistry& registry);
void RegisterItemsComponents(eng::ComponentRegistry& registry);
void RegisterCharactersComponents(eng::ComponentRegistry& registry);
void RegisterSushibarComponents(eng::ComponentRegistry& registry);
void RegisterCustomersComponents(eng::ComponentRegistry& registry);
void RegisterUiComponents(eng::ComponentRegistry& registry);
void RegisterHiredComponents(eng::ComponentRegistry& registry);
void RegisterServingComponents(eng::ComponentRegistry& registry);
void RegisterVipComponents(eng::ComponentRegistry& registry);

}  // namespace game
