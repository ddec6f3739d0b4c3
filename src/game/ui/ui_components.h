#pragma once
#include "engine/templates/component_registry.h"

namespace game {

// The UI's roots, popups, markers, price displays, effects and the tweens added beside
// TweenPosition and TweenScale.
void RegisterUiComponents(eng::ComponentRegistry& registry);

}  // namespace game
