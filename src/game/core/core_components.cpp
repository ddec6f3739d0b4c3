#include "engine/templates/component_registry.h"
#include "game/core/camera_follow.h"
#include "game/core/game_components.h"
#include "game/core/game_manager.h"
#include "game/core/stage.h"
#include "game/core/travel.h"
#include "game/core/variable_manager.h"
#include "game/ui/hud/joystick.h"
#include "game/ui/hud/ui_global.h"
#include "game/ui/tweens/tween_position.h"

namespace game {

void RegisterCoreComponents(eng::ComponentRegistry& r) {
  r.Register<GameManager>("GameManager");
  r.Register<VariableManager>("VariableManager");
  r.Register<CameraFollow>("CameraFollow");
  r.Register<Stage>("Stage");
  r.Register<Travel>("Travel");
  r.Register<Joystick>("Joystick");
  r.Register<TweenPosition>("TweenPosition");
  r.Register<TweenScale>("TweenScale");
  r.Register<UIGlobal>("UIGlobal");
}

}  // namespace game
