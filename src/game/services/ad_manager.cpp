#include "game/services/ad_manager.h"

#include "engine/core/log.h"
#include "game/core/game_env.h"

namespace {
// Defaults of the settings in config.json ("AdSdkKey", "RewardUnitIdAndroid", "RewardUnitIdIos").
const char* kDefaultSdkKey =
    "sushiharbor-local-mediation-key-0000000000000000000000000000000000000000000000000000";
const char* kDefaultRewardUnitAndroid = "0000000000000001";
const char* kDefaultRewardUnitIos = "0000000000000002";
}  // namespace

using eng::Ref;

void AdManager::Load(std::function<void()> complete) {
  const eng::Config& cfg = game::Env().config;
  m_sdkKey = cfg.GetString("AdSdkKey", kDefaultSdkKey);
  m_rewardUnitId_AOS = cfg.GetString("RewardUnitIdAndroid", kDefaultRewardUnitAndroid);
  m_rewardUnitId_iOS = cfg.GetString("RewardUnitIdIos", kDefaultRewardUnitIos);
  m_adRewardUnitId = m_rewardUnitId_AOS;
  Ref<AdManager> self(this);
  game::Env().ads->Initialize(m_sdkKey, [self, complete] {
    if (self) self->LoadRewardedAd();
    complete();
  });
}

using eng::Ref;

void AdManager::LoadRewardedAd() {
  Ref<AdManager> self(this);
  game::Env().ads->LoadRewarded(m_adRewardUnitId, [self](bool ok, std::string network) {
    if (!self) return;
    if (ok) {
      self->m_rewardRetryCount = 0;
      self->m_rewardNetwork = network;
    } else if (self->m_rewardRetryCount < 3) {
      ++self->m_rewardRetryCount;
    }
  });
}

void AdManager::ShowReward(RewardVideo placement, std::function<void(bool)> result) {
  if (NoAds) {
    if (result) result(true);
    return;
  }
  eng::AdService* ads = game::Env().ads;
  if (!ads->IsRewardedReady(m_adRewardUnitId)) {
    eng::log::Info("Rewarded advert not ready");
    LoadRewardedAd();
    if (result) result(false);
    return;
  }
  m_reward = false;
  m_rewardResultAction = std::move(result);
  Ref<AdManager> self(this);
  ads->ShowRewarded(
      m_adRewardUnitId, RewardVideoName(placement),
      [self] {
        if (self) self->m_reward = true;
      },
      [self] {
        if (!self) return;
        auto action = std::move(self->m_rewardResultAction);
        self->m_rewardResultAction = nullptr;
        bool reward = self->m_reward;
        self->LoadRewardedAd();
        if (action) action(reward);
      });
}
