// A customer's whole visit on a conveyor stage, and the queue around him.
#include "customers_fixture.h"

using namespace game;

namespace customers_test {
namespace {

using CustomerVisit = CustomerWorld;

// Each wait ends in the state the next step starts from, so the steps cannot be reordered. The
// checks between two waits run in the same frame and see what one update left behind.
TEST_F(CustomerVisit, WalksInQueuesEatsPaysAndReturnsToThePool) {
  Build();
  // This has to come before Spawn, because the number of dishes is already fixed when Spawn
  // returns. The fixture's row is {2, 3} with the upper bound excluded, which leaves 2.
  stage->SushibarLv = 1;  // eatFoodCount row 1: exactly two dishes
  UserDataManager* ud = UserDataManager::instance();
  CustomerContoller* c = Spawn();
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->EatFoodMinimumCount(), 2);
  EXPECT_EQ(c->CharacterState(), CharacterState::Idle) << "stands a second at the entrance";
  StepSeconds(0.5f);
  EXPECT_EQ(c->CharacterState(), CharacterState::Idle);

  // Let in at once from the front place, to one of the two free chairs.
  ASSERT_TRUE(StepUntil([&] { return dynamic_cast<ChairSeat*>(c->CurTargetSet()) != nullptr; }, 20));
  auto* chair = dynamic_cast<ChairSeat*>(c->CurTargetSet());
  EXPECT_EQ(chair->Customer(), c) << "reserved the moment he is sent";
  EXPECT_EQ(ud->WaitCustomerCount(), 0);
  // Chair numbers start at 1 and the saved list at 0, hence the minus one. In this list 0 is a
  // taken chair with nothing on the bill yet, while -1 is an empty chair.
  EXPECT_EQ(ud->GetSushibarCustomerList().at(size_t(chair->No() - 1)), 0);
  ASSERT_TRUE(StepUntil([&] { return c->CharacterState() == CharacterState::Seat; }, 20));
  EXPECT_EQ(c->CustomerState(), CustomerState::Eat);
  EXPECT_TRUE(chair->Sit());

  // Two dishes, each eaten for EatTime_A after its flight, each on the bill.
  const int price1 = Price(PickupObjectType::Sushi01), price2 = Price(PickupObjectType::Sushi03);
  // Two chairs stand at the bar, yet one dish is served: FeedChairs skips a chair that does not
  // want food, and the other has no customer.
  ASSERT_EQ(FeedChairs(PickupObjectType::Sushi01), 1);
  EXPECT_FALSE(chair->WantsFood()) << "busy while eating";
  StepSeconds(1.0f);
  EXPECT_TRUE(chair->Eat());
  // The limit exceeds the four seconds of eating because this dish was served with a flight, which
  // comes first.
  ASSERT_TRUE(StepUntil([&] { return !chair->Eat(); }, 6));
  EXPECT_EQ(c->PayMoney(), price1);
  EXPECT_EQ(ud->GetSushibarCustomerList().at(size_t(chair->No() - 1)), price1);
  EXPECT_EQ(chair->ObjectStack()->StackCount(), 1) << "the dirty plate";
  EXPECT_EQ(game::Stats().dishesEaten, 1);
  ASSERT_EQ(FeedChairs(PickupObjectType::Sushi03), 1);
  // The second dish meets his minimum of two and the counter queue is empty, so he gets up without
  // waiting for a place.
  ASSERT_TRUE(StepUntil([&] { return c->CustomerState() == CustomerState::Pay; }, 8));
  EXPECT_EQ(c->PayMoney(), price1 + price2);
  EXPECT_FALSE(chair->HasCustomer()) << "the chair freed itself";
  EXPECT_EQ(ud->GetSushibarCustomerList().at(size_t(chair->No() - 1)), -1);
  // The bill moves with him: his chair's entry falls back to -1 and the whole sum turns up in the
  // list of those waiting to pay.
  EXPECT_EQ(ud->GetWaitCounterCustomerList(), std::vector<int32_t>{price1 + price2});

  // At the front of the counter queue he is announced to the counter; paid, he walks out.
  ASSERT_TRUE(StepUntil([&] { return counter->CurrentPayCustomer() == c; }, 20));
  counter->CompletePay();
  EXPECT_TRUE(ud->GetWaitCounterCustomerList().empty());
  EXPECT_EQ(game::Stats().customersServed, 1);
  EXPECT_EQ(c->CustomerState(), CustomerState::Leave);
  EXPECT_NE(dynamic_cast<VisitLine*>(c->CurTargetSet()), nullptr) << "the exit is his target";
  ASSERT_TRUE(StepUntil([&] { return npc->UseList().empty(); }, 30)) << "never reached the exit";
  EXPECT_EQ(npc->CacheCount(), 1u);
  EXPECT_FALSE(c->gameObject()->activeSelf());
  EXPECT_EQ(paths->FirstCounterWaitingList()->Customer(), nullptr);

  // The next customer is the same object, clean.
  CustomerContoller* again = Spawn();
  // The pool held one customer, so he must be the one handed out. The checks below show that
  // Initialize wiped his bill, seat and state from the first visit.
  EXPECT_EQ(again, c);
  EXPECT_EQ(again->PayMoney(), 0);
  EXPECT_EQ(again->CustomerState(), CustomerState::Visit);
  EXPECT_EQ(again->CurSeat(), nullptr);
  EXPECT_TRUE(again->gameObject()->activeSelf());
}

TEST_F(CustomerVisit, EachDishTakesItsEatingTimeAndAddsItsPrice) {
  const struct {
    PickupObjectType kind;
    float eatTime;
    int price;  // -1: the dish table's price
  } cases[] = {
      {PickupObjectType::Sushi01, 4.0f, -1},
      {PickupObjectType::Sushi05, 4.0f, -1},
      // A tuna dish costs the stage's tuna price (tunaMoneyList at level 0: the first entry).
      {PickupObjectType::Tunadish, 6.0f, 77},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(int(c.kind));
    Build();
    // Set after Build in each round, since Build destroys the previous stage and loads a new one
    // with its own list.
    stage->tunaMoneyList = {77, 99};
    CustomerContoller* customer = Spawn();
    ASSERT_TRUE(StepUntil([&] { return customer->CharacterState() == CharacterState::Seat; }, 20));
    auto* chair = dynamic_cast<ChairSeat*>(customer->CurSeat());
    // Served without a flight: the eating time starts at once.
    Sushibar_FoodObject* plate = Plate();
    plate->SetDish(c.kind, true);
    chair->SetTargetFood(*plate, false);
    EXPECT_FALSE(plate->HasDish());
    // The two checks bracket the eating time by a tenth of a second: for a tuna dish they fall at
    // 5.9 and 6.1 seconds.
    StepSeconds(c.eatTime - 0.1f);
    EXPECT_TRUE(chair->Eat()) << "still eating just before the time";
    StepSeconds(0.2f);
    EXPECT_FALSE(chair->Eat());
    EXPECT_EQ(customer->PayMoney(), c.price < 0 ? Price(c.kind) : c.price);
    // Sends the customer back to the pool before the next round's Build destroys the stage whose
    // chair he sits on.
    npc->Clear();
  }
}

TEST_F(CustomerVisit, QueueMovesUpOnePlaceWhenTheFrontIsLetIn) {
  Layout layout;
  layout.chairs = 1;
  Build(layout);
  stage->SushibarOpen = false;
  std::vector<CustomerContoller*> cs;
  for (int i = 0; i < 3; ++i) {
    cs.push_back(Spawn());
    // The gap keeps the arrivals in spawning order, so that customer i ends up on place i.
    StepSeconds(1.5f);
  }
  const auto& lines = paths->WaitingLines();
  ASSERT_TRUE(StepUntil(
      [&] {
        return lines[0]->Customer() == cs[0] && lines[1]->Customer() == cs[1] && lines[2]->Customer() == cs[2] &&
               cs[2]->CharacterState() == CharacterState::Idle;
      },
      30));
  EXPECT_EQ(UserDataManager::instance()->WaitCustomerCount(), 3);
  // Opening lets the front customer in; everyone behind takes the place ahead.
  stage->SushibarOpen = true;
  // No frame runs between this call and the checks below, so the chair and the places ahead are
  // handed over inside it; the walking comes afterwards.
  paths->EnterSushibar();
  EXPECT_EQ(dynamic_cast<ChairSeat*>(cs[0]->CurTargetSet()), Chairs()[0]);
  EXPECT_EQ(lines[0]->Customer(), cs[1]);
  EXPECT_EQ(lines[1]->Customer(), cs[2]);
  EXPECT_EQ(lines[2]->Customer(), nullptr);
  EXPECT_EQ(UserDataManager::instance()->WaitCustomerCount(), 2);
  // Customer() on a place names its new owner at once, whereas CurSeat() follows when he gets
  // there, so this wait covers the walk.
  ASSERT_TRUE(StepUntil([&] { return cs[1]->CurSeat() == lines[0].get() && cs[2]->CurSeat() == lines[1].get(); }, 10));
  EXPECT_EQ(cs[1]->CharacterState(), CharacterState::Idle);
  // The distance is compared with exactly zero because an arrived customer stands on the place
  // itself, not merely near it.
  EXPECT_EQ(glm::length(cs[2]->transform().position() - lines[1]->transform().position()), 0.0f);
}

TEST_F(CustomerVisit, ClosedStationsKeepTheQueueWaitingAndAFreedChairTakesTheFront) {
  Layout layout;
  layout.chairs = 1;
  Build(layout);
  stage->SushibarOpen = false;
  CustomerContoller* c = Spawn();
  ASSERT_TRUE(StepUntil([&] { return paths->FirstWaitingList()->Customer() == c; }, 20));
  StepSeconds(3);
  EXPECT_EQ(c->CurSeat(), paths->FirstWaitingList()) << "nobody is let in while closed";
  stage->SushibarOpen = true;
  ChairSeat* chair = Chairs()[0];
  // This overload is given the chair to fill, as when one comes free, and sends the front customer
  // there within the call.
  paths->EnterSushibar(*chair);
  EXPECT_EQ(c->CurTargetSet(), chair);
  EXPECT_EQ(chair->Customer(), c);
}

TEST_F(CustomerVisit, ClearHidesEveryoneAndTheNextStageReusesThem) {
  Build();
  stage->SushibarOpen = false;
  std::vector<CustomerContoller*> cs;
  for (int i = 0; i < 3; ++i) {
    cs.push_back(Spawn());
    StepSeconds(0.7f);
  }
  WaitingLine* front = paths->FirstWaitingList();
  // Waiting for the front place alone is enough: Clear has to take back customers wherever they
  // are, standing in the queue or still on their way.
  ASSERT_TRUE(StepUntil([&] { return front->HasCustomer(); }, 20));
  npc->Clear();
  EXPECT_FALSE(npc->GenerateNPC);
  EXPECT_TRUE(npc->UseList().empty());
  EXPECT_EQ(npc->CacheCount(), 3u);
  for (auto* c : cs) EXPECT_FALSE(c->gameObject()->activeSelf());
  EXPECT_FALSE(front->HasCustomer()) << "a seat never keeps a customer the pool took back";
  // The pool hands customers out in the order they were spawned, and without Initialize they are
  // just taken from it.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(npc->CreateCustomerContoller(), cs[size_t(i)]);
  EXPECT_EQ(npc->CacheCount(), 0u);
}

}  // namespace
}  // namespace customers_test
