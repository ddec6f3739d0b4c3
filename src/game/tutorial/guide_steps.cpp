#include "game/tutorial/guide_steps.h"

#include <cstdlib>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "game/core/game_manager.h"
#include "game/core/stage.h"
#include "game/save/user_data_manager.h"
#include "game/stations/pay_to_open.h"
#include "game/ui/ui_guide_controller.h"
#include "game/ui/ui_in_game.h"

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

void Tutorial_OpenSushibar::Execute() {
  Replay();
  Success();
}
void Tutorial_OpenSushibar::Replay() {
  if (Stage* s = CurrentStage()) s->OpenSushibar();
}

void Tutorial_OpenTravel::Execute() {
  UserDataManager::instance()->SetTravel(true);
  Replay();
  Success();
}
void Tutorial_OpenTravel::Replay() {
  if (Stage* s = CurrentStage()) s->SetTravel(true);
}

void Tutorial_OpenPort::Execute() {
  Replay();
  Success();
}
void Tutorial_OpenPort::Replay() {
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

Tutorial* AddGuideStep(eng::GameObject& holder, GuideType type, const std::string& variable) {
  int t = int(type);
  if (t < 0 || t > 18) return nullptr;
  Tutorial* step = nullptr;
  switch (type) {
    case GuideType::T_Wait: step = holder.AddComponent<Tutorial_Wait>(); break;
    case GuideType::T_OpenSushibar: step = holder.AddComponent<Tutorial_OpenSushibar>(); break;
    case GuideType::T_OpenTravel: step = holder.AddComponent<Tutorial_OpenTravel>(); break;
    case GuideType::T_OpenPort: step = holder.AddComponent<Tutorial_OpenPort>(); break;
    case GuideType::T_GuideArrow_PayToOpen: step = holder.AddComponent<Tutorial_GuideArrow_PayToOpen>(); break;
    default: step = holder.AddComponent<Tutorial>(); break;
  }
  step->m_guideType = type;
  step->Configure(variable);
  step->SetEnabled(false);
  return step;
}
