// Buying and restoring a fisher hire post: who comes, where it starts, whether the camera
// shows it, and that it fishes on its own.
#include "hired_fixture.h"

using namespace game;

namespace hired_test {
namespace {

// Inherits the fixture unchanged, so that these tests run under a suite name of their own.
class HirePost : public HiredWorld {};

TEST_F(HirePost, BuyingAFisherBringsAWorkerWhoFishesIntoTheFreeSeatsPile) {
  Build();
  ASSERT_NE(seat1, nullptr);
  ASSERT_FALSE(seat1->HasWorker());
  // A player without a stack counts as carrying nothing. The count is compared again at the end to
  // show that the catch went to the seat's pile and not to him.
  const int playerFishBefore = player->Stack() ? player->Stack()->StackCount() : 0;
  hire->OpenAnimation(false);
  HireWorkerController* worker = Worker();
  ASSERT_NE(worker, nullptr);
  EXPECT_EQ(worker->NPCType(), CharacterType::Fishing);
  EXPECT_EQ(worker->OriginInteraction(), hire);
  EXPECT_FALSE(hire->gameObject()->activeSelf()) << "the post goes once its worker is in";
  // It comes in at the worker entrance, then walks to the first free fishing seat.
  const glm::vec3 start = worker->transform().position();
  // The entrance route begins at x 4, z -12, so a start from 3 to 5 in x and from -13 to -11 in z
  // passes.
  EXPECT_LE(std::abs(start.x - 4.0f), 1.0f);
  EXPECT_LE(std::abs(start.z + 12.0f), 1.0f);
  ASSERT_TRUE(StepUntil([&] { return worker->CharacterState() == CharacterState::Fishing; }, 30))
      << "state " << int(worker->CharacterState()) << " at " << worker->transform().position().x << "," << worker->transform().position().z << " target " << worker->TargetPosition().x << "," << worker->TargetPosition().z;
  EXPECT_EQ(seat1->Worker(), worker);
  EXPECT_EQ(seat1->State(), ObjectInteractionStayState::Stay);
  EXPECT_FALSE(seat2->HasWorker());
  ASSERT_TRUE(StepUntil([&] { return seat1->StackCount() >= 2; }, 60)) << "the hired fisher lands fish";
  EXPECT_EQ(player->Stack() ? player->Stack()->StackCount() : 0, playerFishBefore);
  // At least two fish have landed by now, and the save must hold the same number as the pile in
  // the world.
  EXPECT_EQ(UserDataManager::instance()->GetFishingObjectCount(1), seat1->StackCount());
}

TEST_F(HirePost, AFreshPurchaseShowsTheNewcomerWithTheStickOffThenGivesItBack) {
  Build();
  ASSERT_NE(Stick(), nullptr);
  // The stick must be on beforehand, or finding it off after the purchase would prove nothing
  // about the show.
  ASSERT_TRUE(Stick()->Enable());
  hire->OpenAnimation(false);
  HireWorkerController* worker = Worker();
  ASSERT_NE(worker, nullptr);
  EXPECT_FALSE(Stick()->Enable());
  EXPECT_EQ(CameraFollow::instance()->Target(), &worker->transform());
  // The wait ends on the first step in which the camera aims at the player again. It is still
  // flying back then, so the next check sees the stick in that gap.
  ASSERT_TRUE(StepUntil([&] { return CameraFollow::instance()->Target() == &player->transform(); }, 20));
  EXPECT_FALSE(Stick()->Enable()) << "the stick waits until the camera is back on the player";
  EXPECT_TRUE(StepUntil([&] { return Stick()->Enable(); }, 10));
}

TEST_F(HirePost, ARestoredPostBringsItsSeatedWorkerBackSilentlyOntoItsSeat) {
  Build([](UserDataManager& ud) {
    ud.SetOpenInteraction(kFishHire);
    // Two fishers were seated when the game was saved; this post is the second.
    ud.AddWorkerPosition(CharacterType::Fishing);
    ud.AddWorkerPosition(CharacterType::Fishing);
  });
  // The test opens nothing itself; loading the save with the post marked open has to bring the
  // worker.
  HireWorkerController* worker = Worker();
  ASSERT_NE(worker, nullptr);
  EXPECT_FALSE(hire->gameObject()->activeSelf());
  ASSERT_NE(Stick(), nullptr);
  EXPECT_TRUE(Stick()->Enable()) << "no camera show at load";
  EXPECT_EQ(CameraFollow::instance()->Target(), &player->transform());
  const glm::vec3 stand = seat2->NPCTransform()->position();
  EXPECT_LT(glm::distance(worker->transform().position(), stand), 0.01f) << "on its saved seat's stand point";
  // The seat takes the idle worker standing in it; no walk is needed.
  ASSERT_TRUE(StepUntil([&] { return worker->CharacterState() == CharacterState::Fishing; }, 2));
  EXPECT_EQ(seat2->Worker(), worker);
}

TEST_F(HirePost, ARestoredPostWhoseWorkerWasNotSeatedStartsAtThePostAndFindsASeat) {
  // The post is open but no seated fisher is recorded, so there is no seat to restore and the
  // worker begins at the post.
  Build([](UserDataManager& ud) { ud.SetOpenInteraction(kFishHire); });
  HireWorkerController* worker = Worker();
  ASSERT_NE(worker, nullptr);
  EXPECT_LT(glm::distance(worker->transform().position(), hire->transform().position()), 0.01f);
  EXPECT_TRUE(Stick()->Enable());
  ASSERT_TRUE(StepUntil([&] { return worker->CharacterState() == CharacterState::Fishing; }, 20));
  EXPECT_EQ(seat1->Worker(), worker);
}

TEST_F(HirePost, OpeningAPostTwiceBringsOneWorker) {
  Build();
  hire->OpenAnimation(false);
  HumanController* first = hire->HiredWorker();
  hire->OpenAnimation(true);
  // The same pointer rules out a replacement, and the list of one below rules out a second worker.
  EXPECT_EQ(hire->HiredWorker(), first);
  EXPECT_EQ(NPCGenerateManager::instance()->UseNpcList().size(), 1u);
}

}  // namespace
}  // namespace hired_test
