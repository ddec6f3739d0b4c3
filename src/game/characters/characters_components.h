#pragma once
#include "engine/templates/component_registry.h"

namespace game {

// The characters' template component types: controllers, figure, body parts, outfits and the
// animation event relays.
void RegisterCharactersComponents(eng::ComponentRegistry& registry);

}  // namespace game
