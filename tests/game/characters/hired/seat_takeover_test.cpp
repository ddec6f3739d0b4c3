// A hired worker's search: the player pushing it off its seat, and no seat free.
#include "hired_fixture.h"

using namespace game;

namespace hired_test {
namespace {

class HiredSearch : public HiredWorld {
 protected:
  // A restored, unseated worker at the post, already at work on the first seat.
  HireWorkerController* SeatedWorker() {
    VariableManager::instance()->GenerateOnSeat = true;
    hire->OpenAnimation(false);
    HireWorkerController* worker = Worker();
    if (!worker) return nullptr;
    StepUntil([&] { return worker->CharacterState() == CharacterState::Fishing; }, 20);
    return worker;
  }
};

TEST_F(HiredSearch, ThePlayerTakingOverTheSeatSendsTheWorkerToTheNextFreeSeat) {
  Build();
  HireWorkerController* worker = SeatedWorker();
  ASSERT_NE(worker, nullptr);
  ASSERT_EQ(seat1->Worker(), worker);
  PutPlayerAt(seat1->transform().position() + glm::vec3(0.3f, 0, 0));
  ASSERT_TRUE(StepUntil([&] { return seat1->Worker() == player; }, 3)) << "the idle player takes the seat over";
  EXPECT_NE(worker->CharacterState(), CharacterState::Fishing);
  EXPECT_NEAR(worker->transform().position().y, 0.0f, 1e-3f) << "on the floor, not at the seated height";
  EXPECT_EQ(worker->TargetWorkerSeat(), seat2) << "it searches at once";
  ASSERT_TRUE(StepUntil([&] { return worker->CharacterState() == CharacterState::Fishing; }, 20));
  EXPECT_EQ(seat2->Worker(), worker);
  EXPECT_EQ(seat1->Worker(), player);
}

TEST_F(HiredSearch, WithNoSeatFreeTheWorkerWaitsAtHomeAndTakesTheFirstSeatThatFrees) {
  Build([](UserDataManager& ud) { ud.SetOpenInteraction(kFishHire); });
  HireWorkerController* worker = Worker();
  ASSERT_NE(worker, nullptr);
  // The player sits at both seats' places first: one on seat 1, and seat 2 is closed.
  seat2->gameObject()->SetActive(false);
  PutPlayerAt(seat1->transform().position() + glm::vec3(0.3f, 0, 0));
  ASSERT_TRUE(StepUntil([&] { return seat1->State() == ObjectInteractionStayState::Stay; }, 2));
  ASSERT_EQ(seat1->Worker(), player);
  // Searching finds nothing and the worker stays home, facing like its post.
  StepUntil([] { return false; }, 4);
  EXPECT_EQ(worker->TargetWorkerSeat(), nullptr);
  EXPECT_EQ(worker->CharacterState(), CharacterState::Idle);
  EXPECT_LT(glm::distance(worker->transform().position(), hire->transform().position()), 0.5f);
  // The player walks away: the seat frees and the worker takes it.
  PutPlayerAt({8, 0, -10});
  ASSERT_TRUE(StepUntil([&] { return !seat1->HasWorker() || seat1->Worker() == worker; }, 2));
  ASSERT_TRUE(StepUntil([&] { return worker->CharacterState() == CharacterState::Fishing; }, 20));
  EXPECT_EQ(seat1->Worker(), worker);
}

}  // namespace
}  // namespace hired_test
