#pragma once
// Keeps the play-time and level-time clocks and sends the events about them: play-time
// records during the first minutes of play, the retention day on a new calendar day, the
// time spent in each level and the reward of a watched advert.
#include <chrono>
#include <functional>
#include <optional>
#include <string_view>

#include "game/core/component_singleton.h"
#include "game/core/game_types.h"

namespace game {

class AnalyticsManager : public game::ComponentSingleton<AnalyticsManager> {
 public:
  // Play-time records are only sent while the total play time is below this.
  static constexpr float kPlayTimeRecordLimit = 500.0f;

  void Read(eng::FieldReader& reader) override;
  void Update() override;
  // Starts the clocks from the saved play time, sends the retention events when the game
  // starts on a later calendar day than the last stamp, and listens for pauses.
  void AnalyticsStart();
  // Saves the level clock for the current stage.
  void StepTimeSave();
  // Sends how long the finished level took.
  void StepEnd(int stageNo, int stepNo);
  void OnPause(bool pause);
  // A rewarded advert earned its reward: the advert event, the engine's "RewardVideo" and
  // the "RV:" design event for the current stage and level.
  void RewardVideoEarned(std::string_view placement, std::string_view network);
  // The player submitted a store rating of 1 to 5 stars.
  void RatingSubmitted(int stars);

  int32_t m_playTimeRecordInterval = 60;
  bool m_start = false;
  float m_time = 0;
  // The play time last handed to the save.
  float m_playTimeSaved = 0;
  int32_t m_prevRecord = 0;
  float m_stepTime = 0;

  // Wall clock for the retention check. Empty: the system clock. Tests set it together with
  // UserDataHooks::now so the day stamp and the check read the same clock.
  std::function<std::chrono::system_clock::time_point()> now;

  float PlayTime() const { return m_time; }

 private:
  static game::Mode CurrentMode();
  void CheckRetention();
  void CheckPlayTimeRecord();
  std::optional<int> m_pauseReceiver;
};

}  // namespace game
