#include "game/tutorial/guide_steps.h"

#include <cstdlib>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "game/core/game_manager.h"
#include "game/core/stage.h"
#include "game/save/user_data_manager.h"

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

Tutorial* AddGuideStep(eng::GameObject& holder, GuideType type, const std::string& variable) {
  int t = int(type);
  if (t < 0 || t > 18) return nullptr;
  Tutorial* step = nullptr;
  switch (type) {
    case GuideType::T_Wait: step = holder.AddComponent<Tutorial_Wait>(); break;
    case GuideType::T_OpenSushibar: step = holder.AddComponent<Tutorial_OpenSushibar>(); break;
    case GuideType::T_OpenTravel: step = holder.AddComponent<Tutorial_OpenTravel>(); break;
    case GuideType::T_OpenPort: step = holder.AddComponent<Tutorial_OpenPort>(); break;
    default: step = holder.AddComponent<Tutorial>(); break;
  }
  step->m_guideType = type;
  step->Configure(variable);
  step->SetEnabled(false);
  return step;
}
