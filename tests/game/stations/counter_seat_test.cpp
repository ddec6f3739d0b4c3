/*
 * Takes customers' payments at a counter seat and checks the time taken, the bundles on the money
 * pile and the saved state. A payer registers with RegistPayHuman; while a cashier sits in Stay
 * the payment time runs, after which the bill becomes bundles, the waiting entry leaves the save
 * and LeaveCounter is called. Without a cashier the seat shows a bubble and the payer waits, so
 * tests of a payment first seat someone with Sit.
 */
#include "game/stations/counter_seat.h"

#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include "game/core/play_stats.h"
#include "game/items/money_object_stack.h"
#include "stations_fixture.h"

using namespace game;

namespace stations_test {
namespace {

using State = ObjectInteractionStayState;

// Stands in for a customer at the counter: it has its bill and counts how often it is let go.
class TestPayer : public eng::Component, public CounterPayer {
 public:
  int32_t PayMoney() const override { return bill; }
  void LeaveCounter() override {
    ++left;
    // Runs inside the call that lets the customer go, so a queue can register its next payer
    // before LeaveCounter returns.
    if (onLeave) onLeave();
  }
  int32_t bill = 0;
  int left = 0;
  std::function<void()> onLeave;  // the queue moving up as he goes
};

class CounterTest : public StationsWorld {
 protected:
  // The shipped counter; `layers` sets MoneyStackHeight before its money pile is made.
  CounterSeat* MakeCounter(int layers = 15) {
    vm->MoneyStackHeight = layers;
    CounterSeat* seat = SpawnWith<CounterSeat>("prefabs/stations/counter.json", {0, 0, 0});
    seat->Initialize();
    return seat;
  }
  TestPayer* MakePayer(int bill) {
    eng::GameObject* go = scene.CreateObject("Customer");
    go->transform().SetLocalPosition({0, 0, 2});
    auto* payer = go->AddComponent<TestPayer>();
    payer->bill = bill;
    // The save keeps waiting customers as bills. Listing the bill here gives the payment an entry
    // to remove, which the bill test checks as an empty list.
    ud->AddWaitCounterCustomer(bill);
    return payer;
  }
  void Sit(CounterSeat* seat, HumanController* who) {
    WalkTo(who, seat->transform().position() + glm::vec3(0.3f, 0, 0));
    FramesUntil([&] { return seat->State() == State::Stay; });
    // A failed ASSERT returns from this helper only; the calling test goes on.
    ASSERT_EQ(seat->State(), State::Stay);
  }
};

struct BillCase {
  int bill;
  int perBundle;
  int bundles;
};

class CounterBills : public CounterTest, public ::testing::WithParamInterface<BillCase> {};

// The bill is paid in whole bundles; the remainder below one bundle is not paid out.
TEST_P(CounterBills, TheBillTurnsIntoWholeBundlesOnTheMoneyPile) {
  const BillCase c = GetParam();
  vm->MoneyPerBundle = c.perBundle;
  CounterSeat* seat = MakeCounter();
  Sit(seat, MakePlayer({3, 0, 0}));
  TestPayer* payer = MakePayer(c.bill);
  // The total may not start at zero, so the test compares the difference across the payment.
  const int64_t collected = game::Stats().moneyCollected;
  seat->RegistPayHuman(payer);
  EXPECT_FALSE(seat->ThinkShown()) << "a manned counter shows no bubble";
  const int frames = FramesUntil([&] { return payer->left > 0; });
  EXPECT_NEAR(frames * kDt, vm->CounterTime / 2, 3 * kDt) << "the player takes half the time";
  EXPECT_EQ(payer->left, 1);
  EXPECT_EQ(seat->MoneyStack()->StackCount(), c.bundles);
  EXPECT_EQ(ud->MoneyStack(), c.bundles);
  EXPECT_TRUE(ud->GetWaitCounterCustomerList().empty());
  EXPECT_EQ(game::Stats().moneyCollected - collected, c.bundles * c.perBundle);
  EXPECT_EQ(seat->CurrentPayCustomer(), nullptr);
  if (c.bundles > 0) {
    PickupObject* bundle = seat->MoneyStack()->Top();
    EXPECT_EQ(bundle->PickupObjectState(), PickupObjectState::Fly) << "the bundles fly from the customer";
    FramesUntil([&] { return bundle->PickupObjectState() == PickupObjectState::Idle; });
    EXPECT_EQ(bundle->transform().parent(), seat->MoneyStack()->SlotAt(c.bundles - 1));
  }
  Step(240);
  EXPECT_EQ(payer->left, 1) << "a customer pays once";
}

// Whole bundles only: 95 / 20 = 4, with 15 not paid out. The bill of 9 gives no bundle at all, yet
// the customer is still let go once.
INSTANTIATE_TEST_SUITE_P(Bills, CounterBills,
                         ::testing::Values(BillCase{95, 10, 9}, BillCase{100, 10, 10}, BillCase{9, 10, 0},
                                           BillCase{95, 20, 4}));

TEST_F(CounterTest, AHiredCashierTakesTheFullCounterTime) {
  CounterSeat* seat = MakeCounter();
  Sit(seat, MakeWorker({3, 0, 0}));
  TestPayer* payer = MakePayer(40);
  seat->RegistPayHuman(payer);
  const int frames = FramesUntil([&] { return payer->left > 0; });
  EXPECT_NEAR(frames * kDt, vm->CounterTime, 3 * kDt);
  EXPECT_EQ(Vibrations(), 0) << "only the player feels the payment";
}

// A queue whose next customer already stands at the counter when one leaves: the cashier takes
// as many payments over the same time at any frame length (a counter time of 1.43 s is no whole
// number of frames at any of these steps).
TEST_F(CounterTest, AQueueIsPaidAtTheSameRateAtAnyFrameLength) {
  vm->CounterTime = 1.43f;
  for (float step : {1.0f / 30.0f, 1.0f / 60.0f, 1.0f / 144.0f}) {
    SCOPED_TRACE(testing::Message() << "at 1/" << std::lround(1 / step) << " s");
    frameStep = step;
    CounterSeat* seat = MakeCounter();
    TestHiredWorker* cashier = MakeWorker({3, 0, 0});
    Sit(seat, cashier);
    std::vector<double> paidAt;
    // Records the time and puts a new payer at the counter, with a copy of itself as the callback
    // for leaving. That copy still refers to the loop's locals, so the seat is destroyed before
    // they go out of scope.
    std::function<void()> next = [&] {
      paidAt.push_back(scene.time().time);
      TestPayer* payer = MakePayer(10);
      payer->onLeave = next;
      seat->RegistPayHuman(payer);
    };
    // This first call marks the start rather than a payment, so paidAt[0] is left out of the mean.
    next();
    // 30 s hold 20 full payments of 1.43 s, the last at 28.6 s. With the start that makes 21
    // entries and 19 gaps between payments, hence the divisor of size - 2.
    StepSeconds(30.0f);
    ASSERT_GE(paidAt.size(), 12u);
    // From the second payment on; a frame lost or gained per payment puts the mean a frame off.
    const double mean = (paidAt.back() - paidAt[1]) / double(paidAt.size() - 2);
    EXPECT_NEAR(mean, vm->CounterTime, step / 4);
    scene.Destroy(cashier->gameObject());
    scene.Destroy(seat->gameObject());
    Step();
  }
}

TEST_F(CounterTest, BundlesBeyondThePilesPlacesFlyToItsTopAndStillCountInTheSave) {
  CounterSeat* seat = MakeCounter(1);  // 2 x 2 places
  ASSERT_EQ(seat->MoneyStack()->StackPlaceCount(), 4);
  Sit(seat, MakePlayer({3, 0, 0}));
  // The bill of 95 makes 9 bundles: 4 take the places and 5 are counted as over, while the save
  // holds all 9.
  TestPayer* payer = MakePayer(95);
  seat->RegistPayHuman(payer);
  FramesUntil([&] { return payer->left > 0; });
  EXPECT_EQ(seat->MoneyStack()->StackCount(), 4);
  EXPECT_EQ(seat->MoneyStack()->OverCount(), 5);
  EXPECT_EQ(ud->MoneyStack(), 9);
}

TEST_F(CounterTest, ACashierWhoStandsUpMidPaymentLeavesTheCustomerWaitingForAFreshStart) {
  CounterSeat* seat = MakeCounter();
  TestHiredWorker* cashier = MakeWorker({3, 0, 0});
  Sit(seat, cashier);
  TestPayer* payer = MakePayer(50);
  seat->RegistPayHuman(payer);
  // More than the half that a player needs, so any progress kept across the change of cashier
  // would show below as a payment that comes too early.
  StepSeconds(0.6f * vm->CounterTime);
  cashier->transform().SetLocalPosition({6, 0, 0});
  Step(2);
  EXPECT_NE(seat->State(), State::Stay);
  EXPECT_TRUE(seat->ThinkShown()) << "the waiting customer asks for a cashier";
  StepSeconds(vm->CounterTime);
  EXPECT_EQ(payer->left, 0) << "nobody serves while nobody sits";

  PlayerController* player = MakePlayer({3, 0, 0});
  Sit(seat, player);
  const int frames = FramesUntil([&] { return payer->left > 0; });
  EXPECT_NEAR(frames * kDt, vm->CounterTime / 2, 3 * kDt) << "the new cashier starts the customer's time afresh";
  EXPECT_FALSE(seat->ThinkShown());
  EXPECT_EQ(ud->MoneyStack(), 5);
}

TEST_F(CounterTest, ACustomerAtAnUnmannedCounterShowsTheBubble) {
  CounterSeat* seat = MakeCounter();
  seat->RegistPayHuman(MakePayer(30));
  EXPECT_TRUE(seat->ThinkShown());
}

TEST_F(CounterTest, InitializeRebuildsTheMoneyPileFromTheSavedCountUpToItsPlaces) {
  // Seven saved bundles meet a pile of four places: the pile is filled to 4 and the save stays at
  // 7.
  ud->SetMoneyStack(7);
  CounterSeat* seat = MakeCounter(1);
  EXPECT_EQ(seat->MoneyStack()->StackCount(), 4);
  EXPECT_EQ(ud->MoneyStack(), 7) << "the saved truth is kept";
  // A second set-up has to rebuild, not add, so the pile still holds 4.
  seat->Initialize();
  EXPECT_EQ(seat->MoneyStack()->StackCount(), 4);
}

}  // namespace
}  // namespace stations_test
