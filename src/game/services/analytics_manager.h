#pragma once
// Keeps the play-time and level-time clocks and sends the progress events.
#include "game/core/component_singleton.h"

class AnalyticsManager : public game::ComponentSingleton<AnalyticsManager> {
 public:
  void Update() override;
  void AnalyticsStart();
  void StepTimeSave();
  // Sends how long the finished level took.
  void StepEnd(int stageNo, int stepNo);
  void OnPause(bool pause);

  int32_t m_playTimeRecordInterval = 60;
  bool m_start = false;
  float m_time = 0;
  int32_t m_prevRecord = 0;
  float m_stepTime = 0;

 private:
  int m_pauseReceiver = 0;
};
