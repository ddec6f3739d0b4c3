/*
 * Adds the button and group components to the registry passed in.
 */
#include "engine/ui/ui_components.h"

#include "engine/ui/ui_button.h"
#include "engine/ui/ui_group.h"

namespace eng {

void RegisterUiElementComponents(ComponentRegistry& r) {
  r.Register<UIButton>();
  r.Register<UIGroup>();
}

}  // namespace eng
