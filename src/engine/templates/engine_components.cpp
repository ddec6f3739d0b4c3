#include "engine/animation/animation_components.h"
#include "engine/physics/character_controller.h"
#include "engine/templates/component_registry.h"
#include "engine/ui/ui_components.h"
#include "engine/ui/ui_elements.h"
#include "engine/ui/virtual_joystick.h"
#include "engine/visual/visual_components.h"

namespace eng {

void RegisterEngineComponents(ComponentRegistry& r) {
  r.Register<Collider>("Collider");
  r.Register<CharacterController>("CharacterController");
  r.Register<ShapeRenderer>("ShapeRenderer");
  r.Register<SpriteRenderer>("SpriteRenderer");
  r.Register<TextMesh>("TextMesh");
  r.Register<ParticleSystem>("ParticleSystem");
  r.Register<VirtualJoystick>("VirtualJoystick");
  r.Register<UIImage>("UIImage");
  r.Register<UILabel>("UILabel");
  RegisterAnimationAndNavComponents(r);
  RegisterUiElementComponents(r);
}

}  // namespace eng
