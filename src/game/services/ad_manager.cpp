/*
 * Turns the ad service's reports into a yes or no for whoever asked to show an advert. A load
 * report either clears the retry count or schedules another attempt. Showing an advert parks its
 * handler in m_rewardResultAction; the reward report only raises m_reward, and the hidden report
 * takes the handler out, starts the next load and answers shortly afterwards from that flag. The
 * callbacks can run late, so they test their Ref to the manager before using it.
 */
#include "game/services/ad_manager.h"

#include "engine/core/log.h"
#include "game/core/game_env.h"
#include "game/core/game_manager.h"
#include "game/services/analytics_manager.h"

namespace game {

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
    // The start-up chain goes on first; the first advert loads behind it.
    if (complete) complete();
    if (self) self->LoadRewardedAd();
  });
}

void AdManager::LoadRewardedAd() {
  Ref<AdManager> self(this);
  game::Env().ads->LoadRewarded(m_adRewardUnitId, [self](bool ok, std::string network) {
    if (!self) return;
    if (ok)
      self->OnRewardedAdLoaded(network);
    else
      self->OnRewardedAdLoadFailed();
  });
}

float AdManager::NextRetryDelay() const { return float(1 << (m_rewardRetryCount + 1)); }

void AdManager::ScheduleRetry() {
  Ref<AdManager> self(this);
  GameManager::instance()->Delay(gameObject(), NextRetryDelay(), [self] {
    if (self) self->LoadRewardedAd();
  });
  // Raised only after the delay was computed, so the first failure waits 1 << 1 = 2 s. The cap
  // stops the shift at 1 << 4 = 16 s.
  if (m_rewardRetryCount < kMaxRetryCount) ++m_rewardRetryCount;
}

void AdManager::FailPending() {
  // The slot is emptied before the handler runs, so a handler that asks for another advert can
  // fill it without being wiped here. With no request pending, a failed load ends here quietly.
  auto action = std::move(m_rewardResultAction);
  m_rewardResultAction = nullptr;
  if (action) action(false);
}

void AdManager::OnRewardedAdLoaded(const std::string& network) {
  eng::log::Info("RewardedAd Loaded Event");
  m_rewardNetwork = network;
  m_rewardRetryCount = 0;
}

void AdManager::OnRewardedAdLoadFailed() {
  eng::log::Info("RewardedAd Load Failed Event");
  ScheduleRetry();
  FailPending();
}

void AdManager::OnRewardedAdFailedToDisplay() {
  eng::log::Info("RewardedAd Failed To Display Event");
  ScheduleRetry();
  FailPending();
}

void AdManager::OnRewardedAdReceivedReward() {
  eng::log::Info("RewardedAd Received Reward Event");
  m_reward = true;
}

void AdManager::OnRewardedAdHidden() {
  eng::log::Info("RewardedAd Hidden Event");
  // The result handler leaves the pending slot now: the next advert starts loading at once,
  // and a failure of that load must not turn an advert already watched into a failure.
  auto action = std::move(m_rewardResultAction);
  // A moved-from std::function has unspecified content, so the slot is cleared explicitly.
  m_rewardResultAction = nullptr;
  LoadRewardedAd();
  Ref<AdManager> self(this);
  GameManager::instance()->Delay(gameObject(), kResultDelay, [self, action] {
    if (!self) return;
    bool reward = self->m_reward;
    self->m_reward = false;
    if (action) action(reward);
  });
}

// With NoAds set or no advert ready, the answer comes inside this call and the pending slot stays
// untouched.
void AdManager::ShowReward(RewardVideo adsType, std::function<void(bool)> result) {
  if (NoAds) {
    if (result) result(true);
    return;
  }
  eng::AdService* ads = game::Env().ads;
  if (!ads->IsRewardedReady(m_adRewardUnitId)) {
    if (result) result(false);
    return;
  }
  // The name is a string literal, so the pointer captured below stays valid however late the
  // result comes.
  const char* placement = RewardVideoName(adsType);
  Ref<AdManager> self(this);
  // A flag left over from an earlier advert would otherwise count as this one's reward.
  m_reward = false;
  m_rewardResultAction = [self, placement, result](bool ok) {
    if (ok && self) AnalyticsManager::instance()->RewardVideoEarned(placement, self->m_rewardNetwork);
    if (result) result(ok);
  };
  ads->ShowRewarded(
      m_adRewardUnitId, placement,
      [self] {
        if (self) self->OnRewardedAdReceivedReward();
      },
      [self] {
        if (self) self->OnRewardedAdHidden();
      });
}

}  // namespace game
