#pragma once
// The one gateway to rewarded adverts.
#include <functional>
#include <string>

#include "game/core/component_singleton.h"

enum class RewardVideo : int32_t { VIPMoney = 0, TunaGet = 1 };
inline const char* RewardVideoName(RewardVideo r) { return r == RewardVideo::VIPMoney ? "VIPMoney" : "TunaGet"; }

class AdManager : public game::ComponentSingleton<AdManager> {
 public:
  void Load(std::function<void()> complete) override;
  // Shows a rewarded advert; `result(true)` when it was watched to the end.
  void ShowReward(RewardVideo placement, std::function<void(bool)> result);

  std::string m_sdkKey;
  std::string m_rewardUnitId_AOS;
  std::string m_rewardUnitId_iOS;
  std::string m_adRewardUnitId;
  std::string m_rewardNetwork;
  int32_t m_rewardRetryCount = 0;
  bool m_reward = false;
  std::function<void(bool)> m_rewardResultAction;
  bool NoAds = false;

 private:
  void LoadRewardedAd();
};
