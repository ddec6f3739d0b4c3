/*
 * Fills a registry with the built-in component types, all with the default readiness, so templates
 * can name them. The two functions called last add their own groups to the same registry, which is
 * passed by reference.
 */
#include "engine/animation/animation_components.h"
#include "engine/physics/character_controller.h"
#include "engine/templates/component_registry.h"
#include "engine/ui/ui_components.h"
#include "engine/ui/ui_elements.h"
#include "engine/ui/virtual_joystick.h"
#include "engine/visual/visual_components.h"

namespace eng {

void RegisterEngineComponents(ComponentRegistry& r) {
  r.Register<Collider>();
  r.Register<CharacterController>();
  r.Register<ShapeRenderer>();
  r.Register<SpriteRenderer>();
  r.Register<TextMesh>();
  r.Register<ParticleSystem>();
  r.Register<VirtualJoystick>();
  r.Register<UIImage>();
  r.Register<UILabel>();
  RegisterAnimationAndNavComponents(r);
  RegisterUiElementComponents(r);
}

}  // namespace eng
