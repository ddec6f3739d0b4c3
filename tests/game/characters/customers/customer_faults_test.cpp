// Customers turned away, customers who cannot reach the counter, and the pool they go back to.
#include "customers_fixture.h"

using namespace game;

namespace customers_test {
namespace {

using CustomerFaults = CustomerWorld;

TEST_F(CustomerFaults, TurnedAwayFromTheLastPlaceTheyNoLongerCountAsWaitingAndWalkOut) {
  Layout layout;
  layout.waiting = {{0, 0, 4}};  // one place
  Build(layout);
  stage->SushibarOpen = false;
  std::vector<CustomerContoller*> cs;
  UserDataManager* ud = UserDataManager::instance();
  // Staggered so that each reaches the end of the entrance route while the place is still
  // free (the first is walking to it) and heads for it too.
  int mostWaiting = 0;
  for (int i = 0; i < 3; ++i) {
    cs.push_back(Spawn());
    for (int f = 0; f < 15; ++f) {
      scene.Step(1.0f / 60.0f);
      mostWaiting = std::max(mostWaiting, ud->WaitCustomerCount());
      ASSERT_EQ(ud->WaitCustomerCount(), InQueue(cs));
    }
  }
  ASSERT_TRUE(StepUntil(
      [&] {
        EXPECT_EQ(ud->WaitCustomerCount(), InQueue(cs));
        mostWaiting = std::max(mostWaiting, ud->WaitCustomerCount());
        return npc->UseList().size() == 1;
      },
      30))
      << "the turned-away customers never returned to the pool";
  EXPECT_GE(mostWaiting, 2) << "the scene did not send two customers to the one place";
  EXPECT_EQ(ud->WaitCustomerCount(), 1);
  EXPECT_EQ(paths->FirstWaitingList()->Customer(), cs[0]);
  EXPECT_EQ(npc->CacheCount(), 2u);
}

TEST_F(CustomerFaults, PushedOffTheQueueWithNoFreePlaceHeLeavesUncounted) {
  Layout layout;
  layout.waiting = {{0, 0, 4}, {0, 0, 5}};  // two places
  Build(layout);
  stage->SushibarOpen = false;
  CustomerContoller* a = Spawn();
  StepSeconds(1.5f);
  CustomerContoller* b = Spawn();
  const auto& lines = paths->WaitingLines();
  ASSERT_TRUE(StepUntil([&] { return lines[0]->Customer() == a && lines[1]->Customer() == b; }, 30));
  UserDataManager* ud = UserDataManager::instance();
  ASSERT_EQ(ud->WaitCustomerCount(), 2);
  // Someone else takes b's place while b stands there: b looks for another and finds none.
  CustomerContoller* other = npc->CreateCustomerContoller();
  other->Initialize();
  lines[1]->CustomerSeat::SeatCustomer(other);
  StepSeconds(2.0f / 60.0f);
  EXPECT_EQ(b->CustomerState(), CustomerState::Leave);
  EXPECT_EQ(ud->WaitCustomerCount(), 1);
  ASSERT_TRUE(StepUntil([&] { return !b->gameObject()->activeSelf(); }, 30)) << "b never reached the exit";
}

TEST_F(CustomerFaults, DoneEatingWithTheCounterQueueFullHeGoesToPayAsSoonAsAPlaceFrees) {
  Layout layout;
  layout.counter = {{6, 0, 0}};  // one counter place
  Build(layout);
  CustomerContoller* a = Spawn();
  StepSeconds(1.0f);
  CustomerContoller* b = Spawn();
  ASSERT_TRUE(StepUntil([&] { return a->CharacterState() == CharacterState::Seat; }, 20));
  ASSERT_EQ(FeedChairs(), 1);
  ASSERT_TRUE(StepUntil([&] { return b->CharacterState() == CharacterState::Seat; }, 20));
  ASSERT_EQ(FeedChairs(), 1);
  ASSERT_TRUE(StepUntil([&] { return counter->CurrentPayCustomer() == a; }, 20));
  auto* chairB = dynamic_cast<ChairSeat*>(b->CurSeat());
  ASSERT_NE(chairB, nullptr);
  ASSERT_TRUE(StepUntil([&] { return b->EatFoodMinimumCount() == 0; }, 10));
  StepSeconds(3);
  EXPECT_EQ(b->CurSeat(), chairB) << "no counter place: he stays seated";
  EXPECT_EQ(b->CustomerState(), CustomerState::Eat);
  UserDataManager* ud = UserDataManager::instance();
  EXPECT_EQ(ud->GetSushibarCustomerList().at(size_t(chairB->No() - 1)), b->PayMoney());

  // No dish comes; the counter place frees and he takes it without another one.
  counter->CompletePay();
  ASSERT_TRUE(StepUntil([&] { return b->CustomerState() == CustomerState::Pay; }, 2));
  EXPECT_FALSE(chairB->HasCustomer());
  EXPECT_FALSE(chairB->Sit());
  EXPECT_EQ(ud->GetSushibarCustomerList().at(size_t(chairB->No() - 1)), -1);
  EXPECT_EQ(ud->GetWaitCounterCustomerList(), std::vector<int32_t>{b->PayMoney()});
  ASSERT_TRUE(StepUntil([&] { return counter->CurrentPayCustomer() == b; }, 20));
}

// Two paying customers on one spot, the counter queue's second place: one walks on to the
// empty front place, the other has just reached the second place. As near to the front as
// the one walking there, the newcomer must not take the front from him: each would send the
// other back every frame, nobody would ever stand at the front, and the counter would wait
// for good while the seated customers, finding no counter place, kept eating.
TEST_F(CustomerFaults, TwoPayersOnOneSpotBothReachTheCounterQueue) {
  Layout layout;
  layout.counter = {{6, 0, 0}, {6, 0, 3}};  // places at 0, 1, 2 and 3
  Build(layout);
  const auto& lines = paths->CounterWaitingLines();
  ASSERT_GE(lines.size(), 4u);
  WaitingLine* front = lines[0].get();
  WaitingLine* second = lines[1].get();
  const glm::vec3 spot = second->transform().position();
  // A payer heading for `to`, standing on `spot`.
  auto payer = [&](WaitingLine* to) {
    CustomerContoller* c = npc->CreateCustomerContoller();
    c->Initialize();
    c->Load_SetSeat(lines[3].get(), 10);  // a paying customer, taken off his place at once
    lines[3]->LeaveCustomer();
    c->LeaveSeat();
    c->WarpTo(spot, second->transform().rotation());
    to->RegistIncommingList(c);
    c->SetSeatTarget(to, to->transform().position());
    return c;
  };
  // The newcomer is looked at first in each frame, while the other has not moved off the spot.
  CustomerContoller* arriving = payer(second);
  CustomerContoller* walking = payer(front);
  ASSERT_TRUE(StepUntil([&] { return front->Customer() && second->Customer() &&
                                     walking->CharacterState() == CharacterState::Idle &&
                                     arriving->CharacterState() == CharacterState::Idle; },
                        10))
      << "front " << (front->Customer() == walking ? "walking" : front->Customer() ? "arriving" : "empty")
      << ", second " << (second->Customer() == arriving ? "arriving" : second->Customer() ? "walking" : "empty");
  EXPECT_EQ(front->Customer(), walking) << "the one already on his way keeps the front";
  EXPECT_EQ(second->Customer(), arriving);
  EXPECT_EQ(counter->CurrentPayCustomer(), walking) << "the front payer is announced to the counter";
}

TEST_F(CustomerFaults, StillSeatedWhenDoneHeKeepsEatingWhatIsOffered) {
  Layout layout;
  layout.counter = {{6, 0, 0}};
  Build(layout);
  CustomerContoller* a = Spawn();
  StepSeconds(1.0f);
  CustomerContoller* b = Spawn();
  ASSERT_TRUE(StepUntil([&] { return b->CharacterState() == CharacterState::Seat; }, 20));
  FeedChairs();
  ASSERT_TRUE(StepUntil([&] { return counter->CurrentPayCustomer() != nullptr; }, 20));
  CustomerContoller* waiting = a->CustomerState() == CustomerState::Pay ? b : a;
  ASSERT_EQ(waiting->CustomerState(), CustomerState::Eat);
  ASSERT_EQ(FeedChairs(PickupObjectType::Sushi02), 1) << "a seated customer who is done still takes a dish";
  const int before = waiting->PayMoney();
  StepSeconds(6);
  EXPECT_EQ(waiting->PayMoney(), before + Price(PickupObjectType::Sushi02));
}

TEST_F(CustomerFaults, AStageWithoutHireZonesLoadsWithoutPartTimeWorkers) {
  Build();
  for (CharacterType t : {CharacterType::Fishing, CharacterType::Cooking, CharacterType::Serving})
    EXPECT_FALSE(npc->IsHirePartTime(t));
  EXPECT_TRUE(npc->UseNpcList().empty());
  EXPECT_EQ(npc->HirePartTimeNpc(CharacterType::Fishing), nullptr);
}

TEST_F(CustomerFaults, AStageWithAFishHireZoneEngagesItsPartTimeFisherAtAWorkerEntrance) {
  Layout layout;
  layout.extraStations = {Node("FishHire1", {{{"type", "HireInteraction"}, {"m_no", 2}, {"m_npcType", 1},
                                              {"m_workerUpgradeType", "Hire"}, {"m_workerUpgradeLv", 1}}}),
                          stagejson::Zone("ZFishHire1", 2, "FishHire1")};
  layout.extraZones = {"ZFishHire1"};
  layout.extraInteractions = {"FishHire1"};
  Build(layout);
  EXPECT_TRUE(npc->IsHirePartTime(CharacterType::Fishing));
  EXPECT_FALSE(npc->IsHirePartTime(CharacterType::Cooking));
  ASSERT_EQ(npc->UseNpcList().size(), 1u);
  HumanController* fisher = npc->UseNpcList().front().get();
  const glm::vec3 offset = fisher->transform().position() - glm::vec3(10, 0, 16);
  EXPECT_LE(std::abs(offset.x), 1.0f);
  EXPECT_LE(std::abs(offset.z), 1.0f);
  npc->Clear();
  EXPECT_FALSE(fisher->gameObject()->activeSelf());
  EXPECT_EQ(npc->HireNPC(CharacterType::Fishing, false), fisher) << "the pooled worker is reused";
}

}  // namespace
}  // namespace customers_test
