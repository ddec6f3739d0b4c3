/*
 * Pays bundles onto a money pile, walks a player in and out, and checks where the money is at each
 * stage. A payment exists twice: as a saved count in the user data, raised in full at once, and as
 * bundle objects flying to the pile. While the player stands inside, collecting ticks move money
 * from the saved count to the purse and send bundles to the player's head. When more is saved than
 * the block can show, the pile makes up extra bundles. The tests step frames by hand and recognise
 * a tick by the purse changing.
 */
#include "game/items/money_object_stack.h"

#include <gtest/gtest.h>

#include "items_fixture.h"

using namespace game;

namespace items_test {
namespace {

constexpr glm::vec3 kOutside{0, 0, 0};
constexpr glm::vec3 kCounter{5, 0, 0};
constexpr glm::vec3 kCustomer{5, 0, -3};

class MoneyPile : public ItemsWorld {
 protected:
  MoneyObjectStack* MakeMoneyPile(std::pair<int32_t, int32_t> columnsRows = {2, 2}) {
    return MakePile<MoneyObjectStack>(kCounter, [&](MoneyObjectStack& m) {
      m.m_stackColumRow = columnsRows;
      m.m_height = 0.2f;
    });
  }

  // What the counter does with a payment of `n` bundles: save them all, then fly each one
  // from the customer to a free place, or to the top as overflow when the block is full.
  void Pay(MoneyObjectStack& pile, int n) {
    // Booking the whole payment before creating a bundle keeps ExpectConserved true from the first
    // frame, while the bundles are still in the air.
    ud->SetMoneyStack(ud->MoneyStack() + n);
    paid += int64_t(n) * vm->MoneyPerBundle;
    for (int i = 0, over = 0; i < n; ++i) {
      PickupObject* bundle = pool->CreatePickupObject(PickupObjectType::Money);
      bundle->transform().SetPosition(kCustomer);
      // RemainCount is read again for each bundle because AddStack uses up a place. Paying 61 into
      // 60 free places adds 60 and sends the last one to SetTargetObject with index 0.
      if (pile.RemainCount() > 0) pile.AddStack(bundle, false);
      else pile.SetTargetObject(bundle, over++);
      bundle->SetFly(true, 1, 3, 0.6f);
    }
  }
  // Money that ever came in must be in the purse or still saved on the pile.
  void ExpectConserved(const char* when) {
    EXPECT_EQ(int64_t(ud->Money()) - purse0 + int64_t(ud->MoneyStack()) * vm->MoneyPerBundle, paid) << when;
  }
  // Steps until the purse changes (one collecting tick); the bundles it credited.
  int NextTick(int maxFrames = 60) {
    // A purse that stays the same until the frames run out gives 0.
    const int32_t before = ud->Money();
    FramesUntil([&] { return ud->Money() != before; }, maxFrames);
    return (ud->Money() - before) / vm->MoneyPerBundle;
  }

  // Grows only through Pay. Tests that fill a pile with AddStack and set the saved count
  // themselves leave it at 0, so ExpectConserved does not apply to them.
  int64_t paid = 0;
  int64_t purse0 = 0;
};

TEST_F(MoneyPile, TheBlockIsLaidOutLayerByLayerAndTheSixtyFirstBundleOverflows) {
  auto* pile = MakeMoneyPile();
  ASSERT_EQ(pile->StackPlaceCount(), 60);
  ASSERT_EQ(pile->SlotCount(), 60);
  // A place number splits into column + 2 * row + 4 * layer. Place 59 is 3 + 4 * 14, so column 1,
  // row 1 and layer 14, the last of 15 layers of four.
  struct Case {
    int place;
    glm::vec3 offset;
  };
  // Columns along the pile's right (0.75 apart), rows along its forward (0.35), layers up.
  for (Case c : {Case{0, {0, 0, 0}}, Case{1, {0.75f, 0, 0}}, Case{2, {0, 0, 0.35f}}, Case{3, {0.75f, 0, 0.35f}},
                 Case{4, {0, 0.2f, 0}}, Case{59, {0.75f, 14 * 0.2f, 0.35f}}})
    EXPECT_NEAR(glm::length(pile->SlotAt(c.place)->position() - (kCounter + c.offset)), 0, 1e-4f) << c.place;

  Pay(*pile, 61);
  EXPECT_EQ(pile->StackCount(), 60);
  EXPECT_EQ(pile->OverCount(), 1);
  Step(90);
  EXPECT_EQ(pile->OverCount(), 0);
  EXPECT_EQ(pool->UseCount(), 60u) << "the overflow bundle went back to the pool on landing";
  EXPECT_EQ(ud->MoneyStack(), 61) << "and is still saved";
}

TEST_F(MoneyPile, PaidMoneyIsAlwaysInThePurseOrSavedAcrossAScriptedEvening) {
  auto* pile = MakeMoneyPile();
  TestCarrier* player = MakeCarrier(kOutside);
  purse0 = ud->Money();
  // Checking after every frame, not only at the end of a stage, catches money that goes missing
  // for a single frame.
  auto run = [&](int frames, const char* when) {
    for (int i = 0; i < frames; ++i) {
      Step();
      ExpectConserved(when);
    }
  };
  Pay(*pile, 25);
  run(60, "first payment landed");
  WalkTo(player, kCounter);
  run(2, "a short visit: one tick");
  WalkTo(player, kOutside);
  run(2, "left");
  EXPECT_GT(pile->StackCount(), 0);
  // One tick of 9 leaves 16 of the 25 bundles, so 44 places are free and 6 of the 50 new ones
  // overflow.
  Pay(*pile, 50);
  EXPECT_GT(pile->OverCount(), 0) << "the second payment overflows";
  WalkTo(player, kCounter);
  run(3, "collecting overflow in flight");
  WalkTo(player, kOutside);
  run(2, "left again");
  Pay(*pile, 80);
  run(60, "more saved than shown");
  EXPECT_GT(ud->MoneyStack(), pile->StackPlaceCount());
  WalkTo(player, kCounter);
  run(600, "collecting everything");
  EXPECT_EQ(ud->MoneyStack(), 0);
  EXPECT_EQ(pile->StackCount(), 0);
  EXPECT_EQ(ud->Money() - purse0, paid);
  // The purse is credited at the tick, before the bundle reaches the head, so the pool empties
  // later than the saved count does.
  run(120, "bundles reach the head");
  EXPECT_EQ(pool->UseCount(), 0u) << "every bundle went back to the pool";
}

TEST_F(MoneyPile, APileThatRunsOutCreditsOnlyWhatItGave) {
  // The gain is limited by the bundles on the pile as well as by the rate: 3 shown with 9 saved
  // credits 3 and leaves 6 saved.
  struct Case {
    int shown, saved, gained, savedAfter;
  };
  // The first tick moves 9 bundles at the default rate.
  for (Case c : {Case{3, 3, 3, 0}, Case{3, 9, 3, 6}, Case{12, 12, 9, 3}}) {
    auto* pile = MakeMoneyPile();
    for (int i = 0; i < c.shown; ++i) pile->AddStack(pool->CreatePickupObject(PickupObjectType::Money), true);
    ud->SetMoneyStack(c.saved);
    TestCarrier* player = MakeCarrier(kOutside);
    WalkTo(player, kCounter);
    EXPECT_EQ(NextTick(), c.gained) << c.shown << "/" << c.saved;
    EXPECT_EQ(ud->MoneyStack(), c.savedAfter) << c.shown << "/" << c.saved;
    WalkTo(player, kOutside);
    Step(120);
    scene.Destroy(pile->gameObject());
    scene.Destroy(player->gameObject());
    Step();
  }
}

TEST_F(MoneyPile, TheRateRisesWhileThePlayerStaysAndStartsOverOnANewVisit) {
  auto* pile = MakeMoneyPile();
  for (int i = 0; i < 60; ++i) pile->AddStack(pool->CreatePickupObject(PickupObjectType::Money), true);
  // Even 400 ticks at the top rate of 20 use only 8000, so the saved count stays far above the 60
  // places and the pile stays full.
  ud->SetMoneyStack(100000);
  TestCarrier* player = MakeCarrier(kOutside);
  WalkTo(player, kCounter);
  std::vector<int> perTick;
  for (int i = 0; i < 400; ++i) perTick.push_back(NextTick());
  EXPECT_EQ(perTick.front(), 9);
  EXPECT_EQ(perTick.back(), 20);
  for (size_t i = 1; i < perTick.size(); ++i) EXPECT_GE(perTick[i], perTick[i - 1]) << i;
  EXPECT_EQ(pile->StackCount(), 60) << "only made-up bundles left while so much is saved";

  WalkTo(player, kOutside);
  Step(2);
  WalkTo(player, kCounter);
  EXPECT_EQ(NextTick(), 9);
}

TEST_F(MoneyPile, MadeUpBundlesLeaveFromTheTopUntilTheSavedCountMeetsThePile) {
  auto* pile = MakeMoneyPile();
  for (int i = 0; i < 60; ++i) pile->AddStack(pool->CreatePickupObject(PickupObjectType::Money), true);
  ud->SetMoneyStack(100);
  // Set below the 9 bundles of the first tick so that the cap shows: 9 are credited but only 5 new
  // objects are made.
  vm->MoneyFlyCount = 5;
  TestCarrier* player = MakeCarrier(kOutside);
  WalkTo(player, kCounter);
  const size_t inUse = pool->UseCount();
  EXPECT_EQ(NextTick(), 9);
  EXPECT_EQ(pool->UseCount(), inUse + 5) << "no more than MoneyFlyCount made up in one tick";
  while (ud->MoneyStack() > 0) {
    NextTick();
    // At 91 saved the pile still shows 60; once fewer than 60 are saved, its own bundles leave and
    // the two counts go down together.
    EXPECT_EQ(pile->StackCount(), std::min(60, ud->MoneyStack()));
  }
}

TEST_F(MoneyPile, ASmallBlockWrapsItsMadeUpBundlesAndAnEmptyBlockDividesNothing) {
  // One column, one row and three layers give 3 places, so a tick that makes up 9 bundles has to
  // reuse places.
  vm->MoneyStackHeight = 3;
  auto* pile = MakeMoneyPile({1, 1});
  ASSERT_EQ(pile->StackPlaceCount(), 3);
  for (int i = 0; i < 3; ++i) pile->AddStack(pool->CreatePickupObject(PickupObjectType::Money), true);
  ud->SetMoneyStack(30);
  TestCarrier* player = MakeCarrier(kOutside);
  WalkTo(player, kCounter);
  EXPECT_EQ(NextTick(), 9) << "more made up than the block has places";
  EXPECT_EQ(ud->MoneyStack(), 21);
  EXPECT_EQ(pile->StackCount(), 3);
  // Made this frame, so they have not moved yet: each starts on one of the three places.
  int madeUp = 0;
  for (PickupObject* p : scene.FindObjectsOfType<PickupObject>()) {
    if (p->PickupObjectState() != PickupObjectState::GetMoney) continue;
    ++madeUp;
    float nearest = 1e9f;
    for (int i = 0; i < 3; ++i) nearest = std::min(nearest, glm::length(p->transform().position() - pile->SlotAt(i)->position()));
    EXPECT_LT(nearest, 1e-4f);
  }
  EXPECT_EQ(madeUp, 9);

  // Zero columns leave no place to divide an index by. Index 7 then falls back to the pile's base,
  // and AddStack turns its bundle into overflow, which with the stray makes an OverCount of 2.
  auto* none = MakePile<MoneyObjectStack>({20, 0, 0}, [](MoneyObjectStack& m) { m.m_stackColumRow = {0, 2}; });
  EXPECT_EQ(none->StackPlaceCount(), 0);
  EXPECT_EQ(none->RemainCount(), 0);
  PickupObject* stray = pool->CreatePickupObject(PickupObjectType::Money);
  none->SetTargetObject(stray, 7);
  EXPECT_EQ(stray->TargetTransform(), &none->StackBase());
  PickupObject* bundle = pool->CreatePickupObject(PickupObjectType::Money);
  none->AddStack(bundle, false);
  EXPECT_EQ(none->StackCount(), 0);
  EXPECT_EQ(none->OverCount(), 2);
  bundle->SetFly(true, 1, 3, 0.6f);
  stray->SetFly(true, 1, 3, 0.6f);
  Step(90);
  EXPECT_FALSE(pool->InUse(bundle));
  EXPECT_FALSE(pool->InUse(stray));
}

TEST_F(MoneyPile, ABundleStillFlyingInLandsFirstThenGoesToTheHead) {
  auto* pile = MakeMoneyPile();
  TestCarrier* player = MakeCarrier(kOutside);
  WalkTo(player, kCounter);
  Step(3);
  Pay(*pile, 1);
  PickupObject* bundle = pile->Top();
  eng::Transform* place = pile->SlotAt(0);
  // The credit does not wait for the landing: the bundle counts in the purse while still flying
  // in, and turns to GetMoney once it is down.
  EXPECT_EQ(NextTick(), 1);
  EXPECT_EQ(bundle->PickupObjectState(), PickupObjectState::Fly);
  FramesUntil([&] { return bundle->PickupObjectState() != PickupObjectState::Fly; });
  EXPECT_EQ(bundle->PickupObjectState(), PickupObjectState::GetMoney);
  EXPECT_LT(glm::length(bundle->transform().position() - place->position()), 0.1f) << "it landed first";
  FramesUntil([&] { return !pool->InUse(bundle); });
  EXPECT_FALSE(pool->InUse(bundle));
}

TEST_F(MoneyPile, CollectingTakesAsManyBundlesOverTheSameTimeAtAnyFrameRate) {
  // A tick (0.02 s) is shorter than a frame at 30 frames a second: one frame owes several.
  const struct Case {
    float step;
  } cases[] = {{1.0f / 30.0f}, {1.0f / 60.0f}, {1.0f / 144.0f}};
  vm->MoneyPickupCount = {1, 1};  // one bundle a tick, so bundles count the ticks
  int place = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "at 1/" << std::lround(1 / c.step) << " s");
    frameStep = c.step;
    const glm::vec3 at = kCounter + glm::vec3(float(++place) * 20.0f, 0, 0);
    auto* pile = MakePile<MoneyObjectStack>(at, [](MoneyObjectStack& m) { m.m_height = 0.2f; });
    // One bundle every 0.02 s for 1.5 s uses about 75 of these 200, so the money cannot run out
    // inside the measured second.
    Pay(*pile, 200);
    Step(int(std::lround(1.0f / c.step)));  // the bundles land
    TestCarrier* player = MakeCarrier(at - glm::vec3(5, 0, 0));
    WalkTo(player, at);
    StepSeconds(0.5f);
    const int32_t before = ud->Money();
    StepSeconds(1.0f);
    EXPECT_NEAR((ud->Money() - before) / vm->MoneyPerBundle, 1.0f / vm->MoneyPickupInterval, 1);
    // The piles draw on one saved count and one purse, so this player has to leave before the next
    // case is measured.
    WalkTo(player, at - glm::vec3(5, 0, 0));
    Step();
  }
}

TEST_F(MoneyPile, OnlyThePlayerCollects) {
  auto* pile = MakeMoneyPile();
  Pay(*pile, 5);
  Step(60);
  TestCarrier* server = MakeCarrier<ServingStack>(kOutside, "Server");
  server->player = false;
  server->serving = true;
  WalkTo(server, kCounter);
  Step(60);
  EXPECT_EQ(pile->EnteredCount(), 0);
  EXPECT_EQ(ud->MoneyStack(), 5);
  EXPECT_FALSE(pile->updating());
}

}  // namespace
}  // namespace items_test
