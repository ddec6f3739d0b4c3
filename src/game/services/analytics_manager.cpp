#include "game/services/analytics_manager.h"

#include <fmt/format.h>

#include "engine/core/scene.h"
#include "game/core/game_env.h"
#include "game/core/game_manager.h"
#include "game/save/user_data_manager.h"

void AnalyticsManager::AnalyticsStart() {
  m_start = true;
  m_time = UserDataManager::instance()->PlayTime();
  if (!m_pauseReceiver) {
    eng::Ref<AnalyticsManager> self(this);
    m_pauseReceiver = GameManager::instance()->AddPauseReceiver([self](bool pause) {
      if (self) self->OnPause(pause);
    });
  }
}

void AnalyticsManager::Update() {
  if (!m_start) return;
  float dt = scene().time().unscaledDeltaTime;
  m_time += dt;
  m_stepTime += dt;
}

void AnalyticsManager::StepTimeSave() { UserDataManager::instance()->SetStepTime(m_stepTime); }

void AnalyticsManager::OnPause(bool pause) {
  if (!pause || !m_start) return;
  UserDataManager::instance()->SetPlayTime(m_time);
  StepTimeSave();
}

void AnalyticsManager::StepEnd(int stageNo, int stepNo) {
  Mode mode = GameManager::instance()->Mode;
  std::string name = mode != Mode::Default
                         ? fmt::format("AB:StepTime:Stage{}{:03}:Step{:02}", ModeName(mode), stageNo, stepNo)
                         : fmt::format("StepTime:Stage{:03}:Step{:02}", stageNo, stepNo);
  game::Env().analytics->DesignEvent(name, double(m_stepTime));
}
