#pragma once
// The one gateway to rewarded adverts: initialises the ad service at game start, keeps one
// rewarded advert loaded, shows it on request, retries failed loads with growing delays and
// reports each outcome to the caller and, for a reward, to analytics.
#include <functional>
#include <string>

#include "game/core/component_singleton.h"

namespace game {

enum class RewardVideo : int32_t { VIPMoney = 0, TunaGet = 1 };
inline const char* RewardVideoName(RewardVideo r) { return r == RewardVideo::VIPMoney ? "VIPMoney" : "TunaGet"; }

class AdManager : public game::ComponentSingleton<AdManager> {
 public:
  // Consecutive load failures stop growing the delay here: 2, 4, 8, then 16 s for good.
  static constexpr int32_t kMaxRetryCount = 3;
  // How long after the advert is hidden the result is delivered, so that a reward report
  // arriving just after the hidden report still counts.
  static constexpr float kResultDelay = 0.02f;

  // Reads the key and unit identifiers from the settings and initialises the service;
  // `complete` runs once the service reports that it is ready.
  void Load(std::function<void()> complete) override;
  // Shows a rewarded advert for the placement. `result` runs exactly once, on the game loop:
  // true when the advert was watched to the end, false otherwise.
  void ShowReward(RewardVideo adsType, std::function<void(bool)> result);
  // Asks the service for the next advert; also what a retry runs.
  void LoadRewardedAd();
  // Seconds until the next retry after one more failure, for the current failure count.
  float NextRetryDelay() const;

  // The service's reports, as the callbacks of the service deliver them.
  void OnRewardedAdLoaded(const std::string& network);
  void OnRewardedAdLoadFailed();
  void OnRewardedAdFailedToDisplay();
  void OnRewardedAdReceivedReward();
  void OnRewardedAdHidden();

  std::string m_sdkKey;
  std::string m_rewardUnitId_AOS;
  std::string m_rewardUnitId_iOS;
  std::string m_adRewardUnitId;
  std::string m_rewardNetwork;
  int32_t m_rewardRetryCount = 0;
  bool m_reward = false;
  std::function<void(bool)> m_rewardResultAction;
  // Debug switch: a request succeeds at once, shows nothing and reports nothing.
  bool NoAds = false;

 private:
  void ScheduleRetry();
  void FailPending();
};

}  // namespace game
