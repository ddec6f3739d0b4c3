/*
 * Finds the live objects that guide steps work on, going from a singleton to the stage, the HUD or
 * the stick at the moment of the call. Nothing is cached here, so a step sees the stage that is
 * current now.
 */
#include "game/tutorial/step_support.h"

#include "engine/core/game_object.h"
#include "game/core/game_manager.h"
#include "game/core/stage.h"
#include "game/items/object_stack.h"
#include "game/items/stack.h"
#include "game/stations/worker_seat.h"
#include "game/ui/hud/joystick.h"
#include "game/ui/indicators/ui_guide_controller.h"
#include "game/ui/hud/ui_in_game.h"
#include "game/ui/ui_manager.h"

namespace game {

namespace tutorial {

Stage* CurrentStage() { return GameManager::instance()->CurrentStage.get(); }

UIGuideController* Guides() {
  UIInGame* hud = UIInGame::existing();
  return hud ? hud->GuideController() : nullptr;
}

void SetJoystick(bool enable) {
  if (Joystick* stick = UIManager::instance()->joystick()) stick->SetEnable(enable);
}

eng::GameObject* ResolveTarget(const std::string& variable) {
  Stage* s = CurrentStage();
  eng::Transform* t = s ? s->GetTarget(variable) : nullptr;
  return t ? t->gameObject() : nullptr;
}

// A worker seat is tested first and its answer is final; the search below the object runs only
// when there is no seat component.
Stack* PileOf(eng::GameObject* target) {
  if (!target) return nullptr;
  if (WorkerSeat* seat = target->GetComponent<WorkerSeat>()) return seat->ObjectStack();
  return target->GetComponentInChildren<Stack>(true);
}

}  // namespace tutorial

}  // namespace game
