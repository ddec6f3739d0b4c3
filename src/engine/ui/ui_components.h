#pragma once
#include "engine/templates/component_registry.h"

namespace eng {
// UIButton and UIGroup.
void RegisterUiElementComponents(ComponentRegistry& registry);
}  // namespace eng
