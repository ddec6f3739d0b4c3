#include "game/services/analytics_manager.h"

#include <cmath>

#include "engine/core/scene.h"
#include "engine/templates/field_reader.h"
#include "game/core/game_env.h"
#include "game/core/game_manager.h"
#include "game/core/stage.h"
#include "game/save/user_data_manager.h"
#include "game/services/analytics_events.h"

namespace game {

namespace events = game::analytics_events;

void AnalyticsManager::Read(eng::FieldReader& r) { r.Field("m_playTimeRecordInterval", m_playTimeRecordInterval); }

game::Mode AnalyticsManager::CurrentMode() {
  GameManager* gm = GameManager::existing();
  return gm ? gm->Mode : game::Mode::Default;
}

void AnalyticsManager::AnalyticsStart() {
  UserDataManager* ud = UserDataManager::instance();
  m_time = ud->PlayTime();
  m_playTimeSaved = m_time;
  m_prevRecord = ud->Record();
  m_start = true;
  CheckRetention();
  // Start-up may run again (a second loading chain in one scene); one subscription only, or
  // every pause would save twice.
  GameManager* gm = GameManager::instance();
  if (m_pauseReceiver) gm->RemovePauseReceiver(*m_pauseReceiver);
  eng::Ref<AnalyticsManager> self(this);
  m_pauseReceiver = gm->AddPauseReceiver([self](bool pause) {
    if (self) self->OnPause(pause);
  });
}

void AnalyticsManager::CheckRetention() {
  using namespace std::chrono;
  UserDataManager* ud = UserDataManager::instance();
  system_clock::time_point current = now ? now() : system_clock::now();
  // GetDay is midnight of the stamped date, and now when the stamp is unreadable, so an
  // unreadable stamp sends nothing. Several missed days still count as one retention day.
  if (current - ud->GetDay() < hours(24)) return;
  eng::AnalyticsService* analytics = game::Env().analytics;
  game::Mode mode = CurrentMode();
  analytics->DesignEvent(events::RetentionPlayTime(mode, ud->Day()), double(m_time - ud->PrevRetensionPlayTime()));
  ud->SetDay();
  ud->SetDay(ud->Day() + 1);
  analytics->DesignEvent(events::Retention(mode, ud->Day()));
  ud->SetPrevRetensionPlayTime(m_time);
}

void AnalyticsManager::Update() {
  if (!m_start) return;
  // Game time, not real time: the clocks follow the debug time scale and stop in the
  // background.
  float dt = scene().time().deltaTime;
  m_time += dt;
  m_stepTime += dt;
  CheckPlayTimeRecord();
  // The store writes its file at most once a second anyway; handing it the play time as often
  // means a crash loses at most about a second of it.
  if (m_time - m_playTimeSaved >= 1.0f) {
    m_playTimeSaved = m_time;
    UserDataManager::instance()->SetPlayTime(m_time);
  }
}

void AnalyticsManager::CheckPlayTimeRecord() {
  // A zero interval from the editor would divide by zero and flood the service.
  if (m_time >= kPlayTimeRecordLimit || m_playTimeRecordInterval <= 0) return;
  int32_t record = int32_t(std::floor(m_time / float(m_playTimeRecordInterval)));
  if (record <= m_prevRecord) return;
  UserDataManager* ud = UserDataManager::instance();
  ud->SetPlayTime(m_time);
  ud->SetRecord(record);
  game::Env().analytics->DesignEvent(events::PlayTime(CurrentMode(), record));
  m_prevRecord = record;
}

void AnalyticsManager::StepTimeSave() { UserDataManager::instance()->SetStepTime(m_stepTime); }

void AnalyticsManager::OnPause(bool pause) {
  if (!pause || !m_start) return;
  UserDataManager::instance()->SetPlayTime(m_time);
  StepTimeSave();
}

void AnalyticsManager::StepEnd(int stageNo, int stepNo) {
  game::Env().analytics->DesignEvent(events::StepTime(CurrentMode(), stageNo, stepNo), double(m_stepTime));
}

void AnalyticsManager::RewardVideoEarned(std::string_view placement, std::string_view network) {
  eng::AnalyticsService* analytics = game::Env().analytics;
  std::string where(placement);
  analytics->AdEvent("RewardReceived", "RewardedVideo", std::string(network), where);
  analytics->CustomEvent("RewardVideo", {{"AdsType", where}});
  GameManager* gm = GameManager::existing();
  int stageNo = gm ? gm->CurrentStageNo : 1;
  int level = gm && gm->CurrentStage ? gm->CurrentStage->StageLv : 1;
  analytics->DesignEvent(events::RewardVideo(CurrentMode(), placement, stageNo, level));
}

void AnalyticsManager::RatingSubmitted(int stars) {
  game::Env().analytics->DesignEvent(events::Rating(CurrentMode(), stars));
}

}  // namespace game
