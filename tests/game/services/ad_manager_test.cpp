/*
 * Drives the rewarded-advert manager against two services. ScriptedAds uses one whose load, reward
 * and close reports are fired by the test, which fixes their order and timing; LocalAds uses the
 * environment's own service and steps the scene until an answer comes. In both, Load asks for the
 * first advert, ShowReward shows it, and the caller's callback receives one bool. The service must
 * be in place before Load, because the first request is made there.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "services_fixture.h"

using namespace game;

namespace services_test {
namespace {

// A service that answers only when the test tells it to, and notes when each load was asked.
class ScriptedAdService : public eng::AdService {
 public:
  void Initialize(const std::string&, std::function<void()> done) override { done(); }
  void LoadRewarded(const std::string&, std::function<void(bool, std::string)> loaded) override {
    // Scene time, not wall time, so the delays between requests depend only on the steps the test
    // makes.
    loadTimes.push_back(eng::Scene::Current()->time().time);
    pendingLoad = std::move(loaded);
  }
  bool IsRewardedReady(const std::string&) const override { return ready; }
  void ShowRewarded(const std::string&, const std::string& placement, std::function<void()> rewarded,
                    std::function<void()> closed) override {
    shownPlacement = placement;
    onRewarded = std::move(rewarded);
    onClosed = std::move(closed);
  }
  // Answers the outstanding load.
  void AnswerLoad(bool ok) {
    // The callback is moved out and the member cleared before the call, because the callback may
    // ask for another load. Clearing afterwards would wipe out that new request.
    auto loaded = std::move(pendingLoad);
    pendingLoad = nullptr;
    ready = ok;
    if (loaded) loaded(ok, ok ? "ScriptedNetwork" : "");
  }

  std::vector<double> loadTimes;
  std::function<void(bool, std::string)> pendingLoad;
  bool ready = false;
  std::string shownPlacement;
  std::function<void()> onRewarded, onClosed;
};

class ScriptedAds : public ServicesWorld {
 protected:
  ScriptedAds() {
    game::Env().ads = &service;
    ads->Load([] {});
  }
  // Put back before the scripted service is destroyed and the base class is torn down, so the
  // environment is not left pointing at a dead object.
  ~ScriptedAds() override { game::Env().ads = &env.ads(); }
  // Steps until the service is asked for another advert; the seconds that took.
  double SecondsToNextLoad() {
    size_t before = service.loadTimes.size();
    double from = scene.time().time;
    // The bound makes a missing retry fail the test instead of looping forever.
    for (int i = 0; i < 64 * 40 && service.loadTimes.size() == before; ++i) Step();
    EXPECT_GT(service.loadTimes.size(), before) << "no retry within 40 s";
    return service.loadTimes.back() - from;
  }
  // Loads an advert and asks to show it; the result lands in `result`.
  void LoadAndShow() {
    service.AnswerLoad(true);
    ads->ShowReward(RewardVideo::VIPMoney, [this](bool ok) { results.push_back(ok); });
  }

  ScriptedAdService service;
  std::vector<bool> results;
};

// The wait doubles from 2 s and stays at 16 s: 2, 4, 8, 16, 16. The margin of two steps is there
// because the retry can only happen on a step.
TEST_F(ScriptedAds, FailedLoadsRetryAfterGrowingDelays) {
  ASSERT_EQ(service.loadTimes.size(), 1u);
  std::vector<double> delays;
  for (int i = 0; i < 5; ++i) {
    service.AnswerLoad(false);
    delays.push_back(SecondsToNextLoad());
  }
  const std::vector<double> expected = {2, 4, 8, 16, 16};
  ASSERT_EQ(delays.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(delays[i], expected[i], 2 * kDt) << "failure " << i + 1;
}

TEST_F(ScriptedAds, ALoadedAdvertStartsTheDelaysAgain) {
  service.AnswerLoad(false);
  SecondsToNextLoad();
  service.AnswerLoad(false);
  SecondsToNextLoad();
  // Two failures have passed, so without the reset by this success the next failure would wait 8 s
  // and not the 2 s expected at the end.
  service.AnswerLoad(true);
  EXPECT_EQ(ads->m_rewardRetryCount, 0);
  EXPECT_EQ(ads->m_rewardNetwork, "ScriptedNetwork");
  // The next advert is asked for when this one has been shown.
  ads->ShowReward(RewardVideo::TunaGet, [](bool) {});
  // Closing makes the manager ask for the next advert; without that request the failed answer
  // below would have no callback to reach.
  service.onClosed();
  service.AnswerLoad(false);
  EXPECT_NEAR(SecondsToNextLoad(), 2.0, 2 * kDt);
}

TEST_F(ScriptedAds, ARewardReportJustAfterTheHiddenReportStillCounts) {
  LoadAndShow();
  EXPECT_EQ(service.shownPlacement, "VIPMoney");
  // Closing alone does not settle the result. The manager waits a short while, so there is no
  // answer after 0.01 s, and a reward report arriving then still turns it into true.
  service.onClosed();
  StepSeconds(0.01f);
  EXPECT_TRUE(results.empty());
  service.onRewarded();
  StepSeconds(0.05f);
  EXPECT_EQ(results, std::vector<bool>{true});
}

TEST_F(ScriptedAds, AFailedReloadAfterAWatchedAdvertKeepsTheReward) {
  LoadAndShow();
  service.onRewarded();
  service.onClosed();
  // This answers the load requested on closing, before the result of the watched advert is
  // delivered. The failure belongs to the next advert and must not turn the earned reward into
  // false.
  service.AnswerLoad(false);
  StepSeconds(0.05f);
  EXPECT_EQ(results, std::vector<bool>{true});
}

TEST_F(ScriptedAds, AFailureWhileTheAdvertIsPendingFailsItOnce) {
  LoadAndShow();
  // The failure is answered inside this call, without a step, and that uses up the caller's
  // callback, so the later close report cannot add a second result.
  ads->OnRewardedAdFailedToDisplay();
  EXPECT_EQ(results, std::vector<bool>{false});
  // The hidden report that may follow has nothing left to answer.
  service.onClosed();
  StepSeconds(0.05f);
  EXPECT_EQ(results, std::vector<bool>{false});
  EXPECT_TRUE(DesignNames().empty());
}

class LocalAds : public ServicesWorld {
 protected:
  LocalAds() {
    ads->Load([] {});
    Step(2);
  }
  // Asks for an advert and steps until its result, at most 20 s.
  std::optional<bool> Watch(RewardVideo placement) {
    std::optional<bool> result;
    int calls = 0;
    ads->ShowReward(placement, [&](bool ok) {
      result = ok;
      ++calls;
    });
    for (int i = 0; i < 64 * 20 && !result; ++i) Step();
    // A few more steps give a second, mistaken callback the chance to arrive and be counted.
    Step(8);
    EXPECT_LE(calls, 1);
    return result;
  }
};

struct OutcomeCase {
  eng::LocalAdService::Outcome outcome;
  bool rewarded;
};

TEST_F(LocalAds, OnlyAnAdvertWatchedToTheEndRewardsAndIsReported) {
  const std::vector<OutcomeCase> cases = {
      {eng::LocalAdService::Outcome::CloseEarly, false},
      {eng::LocalAdService::Outcome::Reward, true},
  };
  for (const auto& c : cases) {
    // Cleared for each case, so a rewarded advert must send exactly three events and one closed
    // early none.
    env.analytics().events.clear();
    env.ads().outcome = c.outcome;
    std::optional<bool> result = Watch(RewardVideo::TunaGet);
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(*result, c.rewarded);
    EXPECT_EQ(Events().size(), c.rewarded ? 3u : 0u);
  }
}

TEST_F(LocalAds, AWatchedAdvertSendsTheAdvertCustomAndDesignEvents) {
  gm->Mode = Mode::B;
  gm->CurrentStageNo = 7;
  ASSERT_EQ(Watch(RewardVideo::VIPMoney), std::optional<bool>(true));
  ASSERT_EQ(Events().size(), 3u);
  EXPECT_EQ(Events()[0]["kind"], "ad");
  EXPECT_EQ(Events()[0]["action"], "RewardReceived");
  EXPECT_EQ(Events()[0]["type"], "RewardedVideo");
  EXPECT_EQ(Events()[0]["network"], "LocalHouseAds");
  EXPECT_EQ(Events()[0]["placement"], "VIPMoney");
  EXPECT_EQ(Events()[1]["name"], "RewardVideo");
  EXPECT_EQ(Events()[1]["fields"]["AdsType"], "VIPMoney");
  // Mode B and stage 7 give StageB007, with the stage number padded to three digits.
  EXPECT_EQ(Events()[2]["name"], "AB:RV:VIPMoney:StageB007:Step01");
}

TEST_F(LocalAds, NoAdvertReadyFailsAtOnce) {
  env.ads().outcome = eng::LocalAdService::Outcome::FailToLoad;
  // The constructor already asked for an advert under the earlier outcome, so a new load is needed
  // for the failure to take effect.
  ads->LoadRewardedAd();
  Step();
  std::optional<bool> result;
  ads->ShowReward(RewardVideo::VIPMoney, [&](bool ok) { result = ok; });
  // Checked without stepping in between, as the refusal must come from within ShowReward.
  EXPECT_EQ(result, std::optional<bool>(false));
  EXPECT_EQ(env.ads().shownCount, 0);
}

TEST_F(LocalAds, NoAdsRewardsAtOnceWithoutAdvertOrEvents) {
  ads->NoAds = true;
  // With the service unable to load, the true result can only come from NoAds and not from an
  // advert.
  env.ads().outcome = eng::LocalAdService::Outcome::FailToLoad;
  std::optional<bool> result;
  ads->ShowReward(RewardVideo::TunaGet, [&](bool ok) { result = ok; });
  EXPECT_EQ(result, std::optional<bool>(true));
  EXPECT_EQ(env.ads().shownCount, 0);
  EXPECT_TRUE(Events().empty());
}

}  // namespace
}  // namespace services_test
