#include "game/tutorial/guide_steps.h"

#include <cstdlib>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "game/core/game_manager.h"
#include "game/core/stage.h"
#include "game/save/user_data_manager.h"
#include "game/stations/pay_to_open.h"
#include "game/ui/indicators/ui_guide_controller.h"
#include "game/ui/hud/ui_in_game.h"

namespace game {

namespace {
Stage* CurrentStage() { return GameManager::instance()->CurrentStage.get(); }
}  // namespace

void Tutorial_Wait::Configure(const std::string& variable) {
  Tutorial::Configure(variable);
  char* end = nullptr;
  m_time = std::strtof(variable.c_str(), &end);
  if (variable.empty() || *end != '\0' || !(m_time >= 0)) {
    eng::log::Error("T_Wait needs a number of seconds, got \"" + variable + "\"");
    m_time = 0;
  }
}

void Tutorial_Wait::Execute() {
  eng::Ref<Tutorial_Wait> self(this);
  GameManager::instance()->Delay(gameObject(), m_time, [self] {
    if (self) self->Success();
  });
}

void Tutorial_Switch::Execute() {
  Replay();
  Success();
}

void Tutorial_Switch::Replay() {
  if (m_applied) return;
  m_applied = true;
  SetUpdating(false);
  Apply();
}

void Tutorial_Switch::Update() {
  if (m_applied) {
    SetUpdating(false);
    return;
  }
  Stage* s = CurrentStage();
  if (!s) return;
  if (m_level < 0) {
    const auto& levels = s->stageProgressDataList;
    for (size_t i = 0; i < levels.size() && m_level < 0; ++i)
      for (const auto& e : levels[i])
        if (auto* t = std::get_if<eng::Ref<Tutorial>>(&e); t && t->get() == this) m_level = int(i);
    if (m_level < 0) {
      SetUpdating(false);
      return;
    }
  }
  if (s->StageLv > m_level + 1) Replay();
}

void Tutorial_OpenSushibar::Apply() {
  if (Stage* s = CurrentStage()) s->OpenSushibar();
}

void Tutorial_OpenTravel::Apply() {
  UserDataManager* save = UserDataManager::instance();
  // The global flag only on the step's own run; a replay finds it saved already.
  if (!save->Travel()) {
    save->SetTravel(true);
    // The root read the flag when it was entered; the button must not wait for the next visit.
    if (UIInGame* in = UIInGame::existing()) in->SetTravelBtn();
  }
  if (Stage* s = CurrentStage()) s->SetTravel(true);
}

void Tutorial_OpenPort::Apply() {
  if (Stage* s = CurrentStage()) s->SetPort();
}

void Tutorial_GuideArrow_PayToOpen::Configure(const std::string& variable) {
  Tutorial::Configure(variable);
  // This kind keeps no target when the name does not resolve, rather than failing the stage.
  Stage* s = CurrentStage();
  eng::Transform* t = s ? s->GetTarget(variable) : nullptr;
  m_target = t ? t->gameObject() : nullptr;
  m_zone = t ? t->gameObject()->GetComponent<PayToOpen>() : nullptr;
  SetUpdating(false);
}

void Tutorial_GuideArrow_PayToOpen::Execute() {
  eng::GameObject* target = m_target.get();
  UIInGame* hud = UIInGame::existing();
  if (target && hud && hud->GuideController()) {
    hud->GuideController()->ShowArrow(&target->transform());
    m_arrow = true;
  }
  SetUpdating(true);
}

void Tutorial_GuideArrow_PayToOpen::ReturnArrow() {
  eng::GameObject* target = m_target.get();
  UIInGame* hud = UIInGame::existing();
  if (m_arrow && target && hud && hud->GuideController()) hud->GuideController()->HideArrow(&target->transform());
  m_arrow = false;
}

void Tutorial_GuideArrow_PayToOpen::Update() {
  PayToOpen* zone = m_zone.get();
  // A zone that vanished can never open: let the chain go on rather than stall forever.
  if (zone && !zone->Open()) return;
  SetUpdating(false);
  ReturnArrow();
  Success();
}

namespace {
template <class T>
Tutorial* Add(eng::GameObject& holder) {
  return holder.AddComponent<T>();
}
}  // namespace

Tutorial* AddGuideStep(eng::GameObject& holder, GuideType type, const std::string& variable) {
  Tutorial* step = nullptr;
  switch (type) {
    case GuideType::T_CameraMove: step = Add<Tutorial_CameraMove>(holder); break;
    case GuideType::T_Wait: step = Add<Tutorial_Wait>(holder); break;
    case GuideType::T_GuideArrow_Seat: step = Add<Tutorial_GuideArrow_Seat>(holder); break;
    case GuideType::T_GuideArrow_Seat_Counter: step = Add<Tutorial_GuideArrow_CounterSeat>(holder); break;
    case GuideType::T_GuideArrow_StackPull: step = Add<Tutorial_GuideArrow_StackPull>(holder); break;
    case GuideType::T_GuideArrow_StackPull_Fishing: step = Add<Tutorial_GuideArrow_StackPullFishing>(holder); break;
    case GuideType::T_GuideArrow_StackPullSushibar: step = Add<Tutorial_GuideArrow_StackPullSushibar>(holder); break;
    case GuideType::T_GuideArrow_StackPush: step = Add<Tutorial_GuideArrow_StackPush>(holder); break;
    case GuideType::T_GuideArrow_PayToOpen: step = Add<Tutorial_GuideArrow_PayToOpen>(holder); break;
    case GuideType::T_StackCheck: step = Add<Tutorial_StackCheck>(holder); break;
    case GuideType::T_CookComplete: step = Add<Tutorial_CookComplete>(holder); break;
    case GuideType::T_OpenSushibar: step = Add<Tutorial_OpenSushibar>(holder); break;
    case GuideType::T_OpenTravel: step = Add<Tutorial_OpenTravel>(holder); break;
    case GuideType::T_CameraMoveEnterNpc: step = Add<Tutorial_CameraMove_EnterChairNpc>(holder); break;
    case GuideType::T_CameraMoveExitNpc: step = Add<Tutorial_CameraMove_ExitChairNpc>(holder); break;
    case GuideType::T_OpenPort: step = Add<Tutorial_OpenPort>(holder); break;
    case GuideType::T_PortFreeEnd: step = Add<Tutorial_PortFreeEnd>(holder); break;
    case GuideType::T_AdsOn: step = Add<Tutorial_AdsOn>(holder); break;
    case GuideType::T_Review: step = Add<Tutorial_Review>(holder); break;
    default: return nullptr;
  }
  step->m_guideType = type;
  step->Configure(variable);
  // Every kind starts with its per-frame check off; Execute switches it on where the kind
  // watches the game. The chain enables the component when it reaches the step.
  step->SetUpdating(false);
  step->SetEnabled(false);
  if (auto* lasting = dynamic_cast<Tutorial_Switch*>(step)) {
    // Switches watch from the start for their progress step being finished without them.
    lasting->SetEnabled(true);
    lasting->SetUpdating(true);
  }
  return step;
}

}  // namespace game
