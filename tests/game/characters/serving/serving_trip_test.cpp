// A hired server's trips: fish from the fishing pile to the cook, dirty plates from a chair
// to the washer, and how much one trip carries.
#include "serving_fixture.h"

using namespace game;

namespace serving_test {
namespace {

class ServingTrip : public ServingWorld {};

TEST_F(ServingTrip, TheHiredServerIsAServingWorkerHomedAtItsPost) {
  Build();
  ServingWorkerController* worker = Hire();
  ASSERT_NE(worker, nullptr) << "a serving hire brings a serving worker";
  EXPECT_EQ(worker->NPCType(), CharacterType::Serving);
  EXPECT_TRUE(worker->IsServingWorker());
  ASSERT_NE(worker->Stack(), nullptr) << "it carries a pile of its own";
  EXPECT_NE(dynamic_cast<ServingStack*>(worker->Stack()), nullptr);
  EXPECT_LE(glm::length(worker->transform().position() - hire->ServingHomePoint()), 0.01f);
  EXPECT_EQ(stage->servingController.get() != nullptr, true) << "the stage gets a planner when it authors none";
}

TEST_F(ServingTrip, ServerCarriesFishFromTheFishingPileToTheCook) {
  Build();
  Fill(*fish, PickupObjectType::Fish01, 3);
  ServingWorkerController* worker = Hire();
  ASSERT_NE(worker, nullptr);
  ASSERT_TRUE(StepUntil([&] { return cook->StackCount() == 3; }, 60))
      << "cook " << cook->StackCount() << " fish " << fish->StackCount() << " carried " << Carried(*worker)
      << " server state " << int(worker->GetServerState());
  EXPECT_EQ(fish->StackCount(), 0);
  EXPECT_EQ(Carried(*worker), 0);
  EXPECT_EQ(chair->StackCount(), 0);
  // The trip over, it goes back to its post to rest.
  ASSERT_TRUE(StepUntil([&] { return worker->CharacterState() == CharacterState::Idle &&
                                     glm::length(worker->transform().position() - hire->ServingHomePoint()) < 0.5f; },
                        30));
  EXPECT_EQ(worker->GetServerState(), ServingWorkerController::ServerState::Idle);
  EXPECT_EQ(worker->ServingType(), PickupObjectType::None);
}

TEST_F(ServingTrip, ServerCarriesDirtyPlatesFromAChairToTheWasher) {
  Build();
  Fill(*chair, PickupObjectType::Dish, 4);
  ServingWorkerController* worker = Hire();
  ASSERT_NE(worker, nullptr);
  // The stage's part-time server may help, and a wash may empty the washer in between, so
  // every plate the washer takes is counted as it comes in.
  int washed = 0, last = 0;
  ASSERT_TRUE(StepUntil([&] {
    if (washer->StackCount() > last) washed += washer->StackCount() - last;
    last = washer->StackCount();
    return chair->StackCount() == 0 && washed == 4;
  }, 60)) << "chair " << chair->StackCount() << " washed " << washed << " carried " << Carried(*worker);
  EXPECT_EQ(cook->StackCount(), 0) << "plates never go to the cook";
  EXPECT_EQ(UserDataManager::instance()->GetDishCount(chair->ChairNo()), 0);
}

TEST_F(ServingTrip, AFullDishPileGoesBeforeFish) {
  Build();
  Fill(*fish, PickupObjectType::Fish01, 8);
  Fill(*chair, PickupObjectType::Dish, VariableManager::instance()->ChairDishMaxCount);
  ServingWorkerController* worker = Hire();
  ASSERT_NE(worker, nullptr);
  ASSERT_TRUE(StepUntil([&] { return worker->GetServerState() == ServingWorkerController::ServerState::Pull; }, 20));
  EXPECT_EQ(worker->TargetStack(), chair);
  EXPECT_EQ(worker->ServingType(), PickupObjectType::Dish);
}

// A trip loads as much as the carry level allows from a pile holding more, and delivers that.
class ServingCarry : public ServingWorld {
 protected:
  void ExpectTrip(int carryLv, int expected) {
    Build();
    // Set after the stage has put every upgrade back to level 1.
    ServingWorkerController::ServingCarryLv = carryLv;
    // Room at the cook for any load, so that only the server's pile limits the trip.
    ChefSeat::CookStorageLv = 5;
    ASSERT_EQ(ServingController::ServingCapacity(), expected);
    // Enough fish that neither this server nor the stage's part-time one runs the pile dry.
    Fill(*fish, PickupObjectType::Fish01, 20);
    ServingWorkerController* worker = Hire();
    ASSERT_NE(worker, nullptr);
    ASSERT_TRUE(StepUntil([&] { return worker->GetServerState() == ServingWorkerController::ServerState::Push; }, 60));
    EXPECT_EQ(Carried(*worker), expected) << "a full pile ends the loading";
    EXPECT_EQ(worker->TargetStack(), cook);
    ASSERT_TRUE(StepUntil([&] { return Carried(*worker) == 0; }, 30));
    EXPECT_GE(cook->StackCount(), expected) << "the load was delivered";
  }
};

TEST_F(ServingCarry, LevelOneCarriesFourFish) { ExpectTrip(1, 4); }
TEST_F(ServingCarry, LevelTwoCarriesSixFish) { ExpectTrip(2, 6); }

}  // namespace
}  // namespace serving_test
