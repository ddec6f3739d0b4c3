/*
 * Checks how items pass between a pile and the characters standing in it, in both directions. A
 * plain ObjectStack gives: it waits after a character enters, then hands over its top item once an
 * interval until the carrier is full. TestIntake takes instead, pulling fish off the carrier with
 * a burst on entry and then one an interval. The tests build piles and carriers, set the carry
 * limit through the carry table, walk the carriers in and count frames and items. Time is measured
 * in whole frames, so expected times allow about one frame either way.
 */
#include "game/items/object_stack.h"

#include <gtest/gtest.h>

#include <type_traits>

#include "game/items/chair_dish_object_stack.h"
#include "items_fixture.h"

using namespace game;

namespace items_test {
namespace {

// A station pile that takes fish, like a chef's input pile, with room for `capacity`.
class TestIntake : public ObjectStack {
 public:
  // Update is what makes this pile take: the loop in the base class moves the items, asking Max
  // whether there is room and TakeFrom what to pull off the carrier.
  void Update() override { TakingLoop(scene().time().deltaTime); }
  bool Max() override { return StackCount() >= capacity; }
  int capacity = 100;

 protected:
  PickupObject* TakeFrom(Stack& carried) override { return carried.GetFish(); }
};

constexpr glm::vec3 kOutside{0, 0, 0};
constexpr glm::vec3 kPile{5, 0, 0};

class GivingPile : public ItemsWorld {
 protected:
  // Steps until the carrier's pile reaches `count` items; the seconds it took.
  float SecondsUntilCarried(TestCarrier* c, int count, int maxFrames = 600) {
    return float(FramesUntil([&] { return c->stack->StackCount() >= count; }, maxFrames)) * kDt;
  }
};
using TakingPile = ItemsWorld;

TEST_F(GivingPile, TheFirstItemAfterTheWaitThenOneEveryIntervalEachFlyingOntoTheBack) {
  auto* pile = MakePile<ObjectStack>(kPile);
  Fill(*pile, PickupObjectType::Fish01, 5);
  PickupObject* first = pile->Top();
  TestCarrier* player = MakeCarrier(kOutside);
  // Room for 10 is more than the 5 fish, so the carrier does not fill up and the pile is what runs
  // out.
  SetCarryTable({{WorkerUpgradeType::PlayerCarryUp, 1, 10}});
  EXPECT_FALSE(pile->updating()) << "a pile nobody stands in does no work";

  const float startY = first->transform().position().y;
  WalkTo(player, kPile);
  const float wait = SecondsUntilCarried(player, 1);
  EXPECT_GT(wait, vm->ObjectPickupWaitTime);
  EXPECT_LE(wait, vm->ObjectPickupWaitTime + 1.01f * kDt);
  EXPECT_TRUE(pile->updating());
  EXPECT_TRUE(player->carrying);
  EXPECT_EQ(player->stack->Top(), first) << "the pile gives its top item";
  EXPECT_EQ(first->PickupObjectState(), PickupObjectState::Fly);
  const float arcTop = first->TrajectoryHeight();
  EXPECT_FLOAT_EQ(arcTop, std::max(startY, player->stack->SlotAt(0)->position().y) + 1);

  float highest = 0;
  float sinceFirst = 0;
  for (int n = 2; n <= 5; ++n) {
    const int before = player->stack->StackCount();
    int frames = 0;
    while (player->stack->StackCount() == before && frames < 100) {
      Step();
      ++frames;
      highest = std::max(highest, first->transform().position().y);
    }
    EXPECT_NEAR(frames * kDt, vm->ObjectPickupInterval, 1.01f * kDt) << "item " << n;
    sinceFirst += frames * kDt;
  }
  // A single gap may be off by a frame, but the sum of four has the same one-frame limit, so
  // rounding must not add up: the time left over after an item counts towards the next.
  EXPECT_NEAR(sinceFirst, 4 * vm->ObjectPickupInterval, 1.01f * kDt) << "the intervals do not drift";
  EXPECT_GT(highest, arcTop + 1.0f) << "the item flew over the bump, not straight across";
  FramesUntil([&] { return first->PickupObjectState() == PickupObjectState::Idle; });
  EXPECT_EQ(first->transform().parent(), player->stack->SlotAt(0));
  EXPECT_EQ(pile->StackCount(), 0);
}

TEST_F(GivingPile, LeavingWithinTheWaitGivesNothingAndComingBackWaitsAfresh) {
  auto* pile = MakePile<ObjectStack>(kPile);
  Fill(*pile, PickupObjectType::Fish02, 3);
  TestCarrier* player = MakeCarrier(kOutside);
  WalkTo(player, kPile);
  // 0.9 s stops just short of the 1 s wait. If time were kept after leaving, the second visit
  // would give an item after about 0.1 s rather than after a full wait.
  Step(int(0.9f / kDt));
  WalkTo(player, kOutside);
  Step(10);
  EXPECT_EQ(player->stack->StackCount(), 0);
  EXPECT_FALSE(pile->updating());
  WalkTo(player, kPile);
  EXPECT_NEAR(SecondsUntilCarried(player, 1), vm->ObjectPickupWaitTime, 1.01f * kDt);
}

TEST_F(GivingPile, AFullCarrierGetsNothingButKeepsItsTurnForWhenItHasRoomAgain) {
  auto* pile = MakePile<ObjectStack>(kPile);
  Fill(*pile, PickupObjectType::Fish03, 6);
  TestCarrier* player = MakeCarrier(kOutside);
  WalkTo(player, kPile);
  SecondsUntilCarried(player, 3);
  Step(120);
  EXPECT_EQ(player->stack->StackCount(), 3);
  EXPECT_EQ(pile->StackCount(), 3);
  // The carrier has been full at 3 for many intervals with nothing given. Its turn stays due all
  // that time, so the fourth item comes within an interval of level 2 adding room.
  player->level = 2;  // bought a carry upgrade while standing here
  EXPECT_LE(SecondsUntilCarried(player, 4), vm->ObjectPickupInterval + kDt) << "no fresh wait";
}

TEST_F(GivingPile, ACarrierWithNoCapacityTakesNothing) {
  SetCarryTable({});
  auto* pile = MakePile<ObjectStack>(kPile);
  Fill(*pile, PickupObjectType::Fish03, 2);
  TestCarrier* player = MakeCarrier(kOutside);
  WalkTo(player, kPile);
  Step(180);
  EXPECT_EQ(player->stack->StackCount(), 0);
  EXPECT_EQ(pile->StackCount(), 2);
}

TEST_F(GivingPile, TwoCarriersGetAtMostOneItemEachPerFrameUntilThePileRunsOut) {
  SetCarryTable({{WorkerUpgradeType::PlayerCarryUp, 1, 10}});
  auto* pile = MakePile<ObjectStack>(kPile);
  Fill(*pile, PickupObjectType::Fish04, 3);
  TestCarrier* a = MakeCarrier(kOutside, "A");
  TestCarrier* b = MakeCarrier(kOutside + glm::vec3(0, 0, 1), "B");
  WalkTo(a, kPile);
  // Both are due in the same frame, and A is served first as it entered first. Three fish go A, B,
  // A, so A ends with 2 and B with 1.
  WalkTo(b, kPile + glm::vec3(0, 0, 0.5f));
  int lastA = 0, lastB = 0;
  for (int f = 0; f < 200; ++f) {
    Step();
    EXPECT_LE(a->stack->StackCount() - lastA, 1);
    EXPECT_LE(b->stack->StackCount() - lastB, 1);
    if (lastA == 0 && a->stack->StackCount() == 1) {
      EXPECT_EQ(b->stack->StackCount(), 1) << "same frame";
    }
    lastA = a->stack->StackCount();
    lastB = b->stack->StackCount();
  }
  EXPECT_EQ(lastA, 2) << "the first to come in is served first";
  EXPECT_EQ(lastB, 1);
}

TEST_F(GivingPile, AServingWorkerOnTheWrongTripStopsTheScanForEveryoneBehindIt) {
  auto* chair = MakePile<ChairDishObjectStack>(kPile, [](ChairDishObjectStack& s) { s.m_chairNo = 1; });
  Fill(*chair, PickupObjectType::Dish, 4);
  // Both have room for 5, so a full back cannot be the reason nothing is given; the server's
  // serving type, Fish at a pile of dishes, is what stops the scan.
  SetCarryTable({{WorkerUpgradeType::PlayerCarryUp, 1, 5}, {WorkerUpgradeType::ServingCarryUp, 1, 5}});
  TestCarrier* server = MakeCarrier<ServingStack>(kOutside, "Server");
  server->player = false;
  server->serving = true;
  server->servingType = PickupObjectType::Fish;
  TestCarrier* player = MakeCarrier(kOutside + glm::vec3(0, 0, 1));
  // Both come in on the same frame, the worker first, so their turns always fall together.
  WalkTo(server, kPile);
  WalkTo(player, kPile + glm::vec3(0, 0, 0.5f));
  Step(120);
  EXPECT_EQ(server->stack->StackCount(), 0);
  EXPECT_EQ(player->stack->StackCount(), 0) << "the player stands behind the mismatched worker";

  server->servingType = PickupObjectType::Dish;
  // 0.25 s is a little over one 0.2 s interval and far below the 1 s wait, so both must have kept
  // their turns while the scan was stopped.
  Step(int(0.25f / kDt));
  EXPECT_GE(server->stack->StackCount(), 1);
  EXPECT_GE(player->stack->StackCount(), 1);
}

TEST_F(GivingPile, ACharacterDestroyedInsideIsForgotten) {
  auto* pile = MakePile<ObjectStack>(kPile);
  Fill(*pile, PickupObjectType::Fish01, 2);
  TestCarrier* player = MakeCarrier(kOutside);
  WalkTo(player, kPile);
  Step(10);
  EXPECT_EQ(pile->EnteredCount(), 1);
  // Destroyed without walking out, so the pile has to drop the entry itself; otherwise it would go
  // on updating for a character that no longer exists.
  scene.Destroy(player->gameObject());
  Step(120);
  EXPECT_EQ(pile->EnteredCount(), 0);
  EXPECT_EQ(pile->StackCount(), 2);
  EXPECT_FALSE(pile->updating());
}

// The frame lengths of a phone at 30 frames a second, the window's fixed step and a fast screen.
constexpr float kFrameSteps[] = {1.0f / 30.0f, 1.0f / 60.0f, 1.0f / 144.0f};

class PileAtAnyStep : public ItemsWorld {
 protected:
  // A character carrying `carried` fish walks into a fresh pile at the step under test; the
  // items it holds after each of `checks` seconds from entering (whole frames at every step).
  template <class PileT>
  std::vector<int> CarriedAfter(float step, int pileFish, int carried, std::vector<float> checks) {
    frameStep = step;
    const glm::vec3 at = kPile + glm::vec3(float(++m_places) * 20.0f, 0, 0);
    auto* pile = MakePile<PileT>(at, [](PileT& p) {
      if constexpr (std::is_same_v<PileT, TestIntake>) p.capacity = 1000;
    });
    Fill(*pile, PickupObjectType::Fish01, pileFish);
    TestCarrier* c = MakeCarrier(at - glm::vec3(5, 0, 0));
    Fill(*c->stack, PickupObjectType::Fish01, carried);
    WalkTo(c, at);
    std::vector<int> out;
    float done = 0;
    for (float t : checks) {
      // The checks count from entering, so only the difference is stepped: 0.5 and 3.5 run 0.5 s
      // and then 3 s.
      StepSeconds(t - done);
      done = t;
      out.push_back(c->stack->StackCount());
    }
    WalkTo(c, at - glm::vec3(5, 0, 0));
    Step();
    return out;
  }
  // Kept in the fixture so that it counts on across calls in one test: the piles stand 20 units
  // apart, and earlier carriers, moved 5 units off, stay clear of new ones.
  int m_places = 0;
};

TEST_F(PileAtAnyStep, GivingAndTakingMoveAsManyItemsOverTheSameTimeAtAnyFrameRate) {
  SetCarryTable({{WorkerUpgradeType::PlayerCarryUp, 1, 500}});
  // Intervals shorter than a frame at 30 frames a second owe several items in one frame.
  const struct Case {
    const char* what;
    bool giving;
    float wait, interval;
    float from, to;  // seconds after entering
    // The short intervals can be counted by hand. Giving at 0.3 + 0.028 k falls between 0.5 and
    // 1.5 for k = 8 to 42, which is 35 items. Taking starts its timer at 0.3, so 28 have moved by
    // 0.5 s (0.8 / 0.028) and 64 by 1.5 s (1.8 / 0.028), which is 36.
    int moved;       // items moved between the two
  } cases[] = {
      {"giving, the shipped times", true, 1.0f, 0.2f, 0.5f, 3.5f, 13},  // at 1.0, 1.2, ..., 3.4
      {"giving, a short interval", true, 0.3f, 0.028f, 0.5f, 1.5f, 35},  // at 0.3 + 0.028 k
      {"taking, the burst on entering", false, 1.0f, 0.2f, 0.0f, 0.1f, 5},  // the timer starts at the wait
      {"taking, a short interval", false, 0.3f, 0.028f, 0.5f, 1.5f, 36},
  };
  for (const Case& c : cases) {
    vm->ObjectPickupWaitTime = c.wait;
    vm->ObjectPickupInterval = vm->ObjectPushupInterval = c.interval;
    for (float step : kFrameSteps) {
      SCOPED_TRACE(testing::Message() << c.what << " at 1/" << std::lround(1 / step) << " s");
      std::vector<int> n;
      if (c.giving) n = CarriedAfter<ObjectStack>(step, 80, 0, {c.from, c.to});
      else n = CarriedAfter<TestIntake>(step, 0, 80, {c.from, c.to});
      const int moved = c.giving ? n[1] - n[0] : n[0] - n[1];
      // The burst is counted from the entering frame, whole; a window later in the visit may
      // cut an item at either end depending on where the frames fall.
      if (c.from == 0) EXPECT_EQ(moved, c.moved);
      else EXPECT_NEAR(moved, c.moved, 1);
    }
  }
}

TEST_F(TakingPile, ABurstOnEntryThenOneEveryPushIntervalWithATapAndTheCarryPoseEnds) {
  SetCarryTable({{WorkerUpgradeType::PlayerCarryUp, 1, 12}});
  auto* intake = MakePile<TestIntake>(kPile);
  TestCarrier* player = MakeCarrier(kOutside);
  Fill(*player->stack, PickupObjectType::Fish05, 10);
  player->carrying = true;
  const int taps = Taps();
  WalkTo(player, kPile);
  std::vector<int> frameOf;  // frame of each transfer, counting the entering frame as 0
  for (int f = 0; f < 300 && player->stack->StackCount() > 0; ++f) {
    const int before = intake->StackCount();
    Step();
    // A frame can move several items, so its number is stored once for each; the burst shows up as
    // repeated zeros.
    for (int i = before; i < intake->StackCount(); ++i) frameOf.push_back(f);
  }
  ASSERT_EQ(frameOf.size(), 10u);
  EXPECT_EQ(frameOf[0], 0) << "the first moves at once";
  // The timer starts at the pick-up wait, which owes (wait / interval) items on entering:
  // they all move in the entering frame, whatever its length.
  int burst = 1;
  while (burst < 10 && frameOf[size_t(burst)] == 0) ++burst;
  EXPECT_EQ(burst, 5);
  // Starts one past the first item after the burst, so the gap from the burst to that item is not
  // measured.
  for (size_t i = size_t(burst) + 1; i < frameOf.size(); ++i)
    EXPECT_NEAR((frameOf[i] - frameOf[i - 1]) * kDt, vm->ObjectPushupInterval, 1.01f * kDt) << i;
  EXPECT_EQ(Taps() - taps, 10);
  EXPECT_FALSE(player->carrying);
  EXPECT_EQ(intake->Top()->PickupObjectState(), PickupObjectState::Fly);
  EXPECT_EQ(intake->Top()->TargetTransform(), intake->SlotAt(9));
}

TEST_F(TakingPile, AFullPileTakesNothingMore) {
  SetCarryTable({{WorkerUpgradeType::PlayerCarryUp, 1, 12}});
  // Entering owes 5 items but there is room for 3, so Max has to be checked between the items of a
  // burst, not just once a frame.
  auto* intake = MakePile<TestIntake>(kPile, [](TestIntake& t) { t.capacity = 3; });
  TestCarrier* player = MakeCarrier(kOutside);
  Fill(*player->stack, PickupObjectType::Fish05, 5);
  player->carrying = true;
  WalkTo(player, kPile);
  Step(180);
  EXPECT_EQ(intake->StackCount(), 3);
  EXPECT_EQ(player->stack->StackCount(), 2);
  EXPECT_TRUE(player->carrying);
}

TEST_F(TakingPile, OnlyItsKindIsTakenAndACarrierWithoutItKeepsEverything) {
  SetCarryTable({{WorkerUpgradeType::PlayerCarryUp, 1, 12}});
  auto* intake = MakePile<TestIntake>(kPile);
  TestCarrier* player = MakeCarrier(kOutside);
  player->stack->AddStack(pool->CreatePickupObject(PickupObjectType::Dish), true);
  // The fish sits between the other two, so taking it leaves a gap: the money must move down from
  // index 2 to 1.
  player->stack->AddStack(pool->CreatePickupObject(PickupObjectType::Fish01), true);
  player->stack->AddStack(pool->CreatePickupObject(PickupObjectType::Money), true);
  WalkTo(player, kPile);
  Step(120);
  EXPECT_EQ(intake->StackCount(), 1);
  ASSERT_EQ(player->stack->StackCount(), 2);
  EXPECT_EQ(player->stack->ItemAt(0)->PickupObjectType(), PickupObjectType::Dish);
  EXPECT_EQ(player->stack->ItemAt(1)->PickupObjectType(), PickupObjectType::Money);
}

}  // namespace
}  // namespace items_test
