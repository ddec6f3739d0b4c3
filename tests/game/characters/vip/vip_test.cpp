// The VIP customer: its walk to the VIP seat, its wait, the player's visit, the rewarded
// advert and the money it pays.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "vip_fixture.h"

using namespace game;

namespace vip_test {
namespace {

TEST_F(VIPWorld, WalksToTheVIPSeatAndWaitsWithItsOfferAndMarker) {
  BuildVIPStage();
  VIPController* vip = VIPAtSeat();
  ASSERT_NE(vip, nullptr);
  EXPECT_EQ(vip->CharacterState(), CharacterState::Idle);
  // The fixture's stage gives its money list the single pair 250, 250, so the offer is known in
  // advance.
  EXPECT_EQ(vip->VipMoney(), kOffer);
  EXPECT_EQ(vip->CurSeat(), paths->GetVIPSeat());
  EXPECT_TRUE(paths->GetVIPSeat()->HasCustomer());
  EXPECT_NE(vip->Indicator(), nullptr);
  EXPECT_EQ(VIPMarkersInUse(), 1);
  EXPECT_EQ(npc->VIP(), vip);
}

TEST_F(VIPWorld, LeftAloneItLeavesAfterItsWaitAndTheNextVIPIsDue) {
  BuildVIPStage();
  VIPController* vip = VIPAtSeat();
  ASSERT_NE(vip, nullptr);
  const int money = UserDataManager::instance()->Money();
  const float wait = VariableManager::instance()->VIPWaitTime;
  // The two steps straddle the end of the wait: 0.5 s short of it the VIP still stands there, and
  // about 0.1 s past it it has left.
  StepSeconds(wait - 0.5f);
  EXPECT_EQ(vip->CustomerState(), CustomerState::Pay);
  StepSeconds(0.6f);
  EXPECT_EQ(vip->CustomerState(), CustomerState::Leave);
  EXPECT_EQ(VIPMarkersInUse(), 0) << "the marker goes at once";
  EXPECT_FALSE(paths->GetVIPSeat()->HasCustomer());
  // Leaving only starts the walk out. The generator lets go of the VIP at its end, so the time of
  // the next one is read after that.
  ASSERT_TRUE(StepUntil([this] { return npc->VIP() == nullptr; }, 30.0f)) << "walks out to the pool";
  EXPECT_GE(npc->VIPTime(), 59.0f);
  EXPECT_LE(npc->VIPTime(), 90.0f);
  EXPECT_EQ(UserDataManager::instance()->Money(), money);
  EXPECT_EQ(env.ads().shownCount, 0);
}

TEST_F(VIPWorld, AWatchedAdvertPaysTheOfferOnceAndSendsItAway) {
  BuildVIPStage();
  VIPController* vip = VIPAtSeat();
  ASSERT_NE(vip, nullptr);
  const int money = UserDataManager::instance()->Money();
  StandBesideVIP();
  ASSERT_TRUE(StepUntil([vip] { return vip->AdPending(); }, 5.0f));
  // Read while the advert is still pending, so a payment made on request instead of on completion
  // would show here.
  EXPECT_EQ(UserDataManager::instance()->Money(), money) << "nothing before the advert ends";
  ASSERT_TRUE(StepUntil([vip] { return !vip->AdPending(); }, 10.0f));
  EXPECT_EQ(UserDataManager::instance()->Money(), money + kOffer);
  EXPECT_EQ(vip->CustomerState(), CustomerState::Leave);
  EXPECT_EQ(VIPMarkersInUse(), 0);
  EXPECT_EQ(env.ads().shownCount, 1);
  // The player still stands by the seat, so ten more seconds would expose a second payment.
  StepSeconds(10);
  EXPECT_EQ(UserDataManager::instance()->Money(), money + kOffer);
}

struct UnwatchedCase {
  const char* name;
  eng::LocalAdService::Outcome outcome;
  int shown;  // adverts put on screen by the first request
};

// Both cases run on one stage, so each round has to end with the VIP gone and the player far off
// before the next begins.
TEST_F(VIPWorld, AnAdvertNotWatchedPaysNothingAndIsOfferedAgain) {
  const std::vector<UnwatchedCase> cases = {
      {"closed early", eng::LocalAdService::Outcome::CloseEarly, 1},
      {"none loaded", eng::LocalAdService::Outcome::FailToLoad, 0},
  };
  BuildVIPStage();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    env.ads().outcome = c.outcome;
    // The round before leaves its own adverts in the count, and c.shown is compared with the bare
    // total.
    env.ads().shownCount = 0;
    // The advert for this case is the one loaded next.
    ads->LoadRewardedAd();
    StepSeconds(0.1f);
    // The VIP has to be seated before the player steps up, because a player who is already there
    // is not noticed.
    VIPController* vip = VIPAtSeat();
    ASSERT_NE(vip, nullptr);
    const int money = UserDataManager::instance()->Money();
    StandBesideVIP();
    // The request goes out just after the interaction time; its failure comes back within
    // a few frames.
    StepSeconds(VariableManager::instance()->VIPInteractionTime + 0.3f);
    EXPECT_EQ(env.ads().shownCount, c.shown);
    EXPECT_FALSE(vip->AdPending());
    EXPECT_EQ(vip->CustomerState(), CustomerState::Pay);
    EXPECT_EQ(UserDataManager::instance()->Money(), money);
    EXPECT_LT(vip->EnterTime(), 0.5f) << "the interaction starts again from 0";
    // Still beside it: another interaction time and it asks again.
    const int before = env.ads().shownCount;
    env.ads().outcome = eng::LocalAdService::Outcome::Reward;
    ads->LoadRewardedAd();
    StepSeconds(VariableManager::instance()->VIPInteractionTime + 0.2f);
    // Compared with the count before, since the first request differs by case: 1 to 2 after an
    // early close, 0 to 1 after a failed load.
    EXPECT_EQ(env.ads().shownCount, before + 1);
    ASSERT_TRUE(StepUntil([vip] { return vip->CustomerState() == CustomerState::Leave; }, 10.0f));
    EXPECT_EQ(UserDataManager::instance()->Money(), money + kOffer);
    MovePlayer(kAway);
    ASSERT_TRUE(StepUntil([this] { return npc->VIP() == nullptr; }, 30.0f));
  }
}

TEST_F(VIPWorld, StandingBesideItPausesTheWaitAndAVisitStartsFromZero) {
  BuildVIPStage();
  VIPController* vip = VIPAtSeat();
  ASSERT_NE(vip, nullptr);
  StepSeconds(3);
  const float waited = vip->WaitTime();
  StandBesideVIP();
  StepSeconds(1);
  EXPECT_TRUE(vip->PlayerEnter());
  // Equal to within float rounding, so even one frame of waiting added during the visit would
  // fail.
  EXPECT_FLOAT_EQ(vip->WaitTime(), waited) << "no waiting while the player is beside it";
  EXPECT_GT(vip->EnterTime(), 0.5f);
  MovePlayer(kAway);
  StepSeconds(1);
  EXPECT_FALSE(vip->PlayerEnter());
  // With about 3 s waited before the visit, resuming gives about 4 and passes the 3.5 limit, while
  // starting over would give about 1.
  EXPECT_GT(vip->WaitTime(), waited + 0.5f) << "the wait resumes from where it stood";
  StandBesideVIP();
  // A single frame is enough for the trigger to see the player. Time kept from the first visit
  // would already be over 0.5.
  StepSeconds(kDt);
  EXPECT_LT(vip->EnterTime(), 0.1f);
  EXPECT_EQ(env.ads().shownCount, 0);
}

TEST_F(VIPWorld, APlayerAlreadyThereIsNoticedOnlyAfterSteppingOutAndIn) {
  BuildVIPStage();
  StandBesideVIP();
  VIPController* vip = VIPAtSeat();
  ASSERT_NE(vip, nullptr);
  StepSeconds(3);
  EXPECT_FALSE(vip->PlayerEnter());
  EXPECT_EQ(env.ads().shownCount, 0);
  EXPECT_GT(vip->WaitTime(), 2.5f);
  MovePlayer(kAway);
  // The volume needs a frame with the player outside. Moving out and back between two frames would
  // leave no exit to see.
  StepSeconds(0.1f);
  StandBesideVIP();
  StepSeconds(0.1f);
  EXPECT_TRUE(vip->PlayerEnter());
}

TEST_F(VIPWorld, ADueVIPIsSentInByTheGenerator) {
  BuildVIPStage();
  npc->GenerateNPC = true;
  npc->RefreshVIPTime();
  // The limit lies above the 90 s that the next VIP may take at most.
  ASSERT_TRUE(StepUntil([this] { return npc->VIP() != nullptr; }, 100.0f));
  EXPECT_TRUE(StepUntil([this] { return npc->VIP()->CustomerState() == CustomerState::Pay; }, 30.0f));
}

TEST_F(VIPWorld, WithoutAVIPSeatItWalksOutAndTheNextVIPIsStillDue) {
  BuildVIPStage(false);
  // Sent directly, because VIPAtSeat expects the VIP to reach the Pay state, which it cannot do
  // without a seat linked to the paths.
  VIPController* vip = npc->SendVIP(*paths->GetRandomWorkerGenerate());
  ASSERT_NE(vip, nullptr);
  ASSERT_TRUE(StepUntil([this] { return npc->VIP() == nullptr; }, 60.0f));
  EXPECT_GE(npc->VIPTime(), 59.0f);
  EXPECT_EQ(VIPMarkersInUse(), 0);
}

TEST_F(VIPWorld, ClearingTheStageTakesTheVIPBackIntoItsPool) {
  BuildVIPStage();
  VIPController* vip = VIPAtSeat();
  ASSERT_NE(vip, nullptr);
  npc->Clear();
  EXPECT_EQ(npc->VIP(), nullptr);
  // The pointer stays usable after Clear because the object is switched off and kept for reuse.
  EXPECT_FALSE(vip->gameObject()->activeSelf());
  VIPController* next = npc->CreateVIPController();
  EXPECT_EQ(next, vip) << "the pooled VIP is used again";
  // The pooled VIP was waiting with an offer of 250, so Initialize has to wipe both its state and
  // its money.
  next->Initialize();
  EXPECT_EQ(next->CustomerState(), CustomerState::Visit);
  EXPECT_EQ(next->VipMoney(), 0);
}

}  // namespace
}  // namespace vip_test
