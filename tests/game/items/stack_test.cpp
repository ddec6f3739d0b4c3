/*
 * Exercises item piles at two levels: plain ObjectStack piles standing in the world, and the piles
 * a TestCarrier holds, reached by casting its stack to PlayerStack or ServingStack. Items go in
 * through Fill, AddStack or AddStackForce and come out through the Get calls, after which the
 * tests compare counts, slot transforms and haptic taps. Counts and capacity are read straight
 * after a call, while sliding and leaning need frames to pass first, so those tests run Step or
 * FramesUntil before they look.
 */
#include "game/items/stack.h"

#include <gtest/gtest.h>

#include "game/items/carried_stacks.h"
#include "game/items/jiggle_stack.h"
#include "items_fixture.h"

using namespace game;

namespace items_test {
namespace {

using StackPile = ItemsWorld;
using CarriedPile = ItemsWorld;

TEST_F(StackPile, SlotsRiseStraightUpAndAreReusedWhenThePileFillsAgain) {
  auto* pile = MakePile<ObjectStack>({1, 0, 2}, [](ObjectStack& s) { s.m_height = 0.4f; });
  // The base is tilted, yet the expected positions rise along world Y only: slot 2 belongs at (1,
  // 0.8, 2). Offsets that turned with the base would miss by far more than the tolerance.
  pile->transform().SetLocalEulerAngles(glm::vec3(30, 45, 0));
  Fill(*pile, PickupObjectType::Fish01, 3);
  ASSERT_EQ(pile->SlotCount(), 3);
  for (int i = 0; i < 3; ++i) {
    const glm::vec3 p = pile->SlotAt(i)->position();
    EXPECT_NEAR(glm::length(p - glm::vec3(1, 0.4f * float(i), 2)), 0, 1e-4f) << "slot " << i;
    EXPECT_EQ(pile->ItemAt(i)->transform().parent(), pile->SlotAt(i));
  }
  eng::Transform* second = pile->SlotAt(1);
  // Two takes leave one item in slot 0, so the next add gets index 1 and has to land in the very
  // transform remembered above. Emptied slots are kept, which is why the slot count stays at 3.
  pile->GetFish();
  pile->GetFish();
  pile->AddStack(pool->CreatePickupObject(PickupObjectType::Fish02), true);
  EXPECT_EQ(pile->SlotCount(), 3);
  EXPECT_EQ(pile->SlotAt(1), second);
  EXPECT_EQ(pile->LastTransform(), second);
  pile->GetFish();
  pile->GetFish();
  EXPECT_EQ(pile->LastTransform(), &pile->StackBase()) << "an empty pile points at its base";
}

TEST_F(StackPile, KindQueriesAndRemovalFromTheMiddle) {
  auto* pile = MakePile<ObjectStack>({0, 0, 0});
  // Index 0 is the bottom of the pile. Fish03 lies below Fish01 with farm produce between them, so
  // a search from the bottom and one from the top give different answers.
  const PickupObjectType kinds[] = {PickupObjectType::Dish, PickupObjectType::Fish03, PickupObjectType::Radish,
                                    PickupObjectType::Fish01, PickupObjectType::Sushi01};
  for (auto k : kinds) pile->AddStack(pool->CreatePickupObject(k), true);

  EXPECT_TRUE(pile->IsGetFish());
  EXPECT_TRUE(pile->IsGetFish(PickupObjectType::Fish01));
  EXPECT_FALSE(pile->IsGetFish(PickupObjectType::Fish02));
  EXPECT_TRUE(pile->IsGetFarm());
  EXPECT_TRUE(pile->IsGetDish());
  EXPECT_EQ(pile->GetFishType(), int32_t(PickupObjectType::Fish03)) << "the lowest catch";

  struct Case {
    const char* what;
    PickupObject* (*take)(Stack&);
    PickupObjectType got;
    int countAfter;
  };
  // The cases share one pile and run in order, so each count builds on the one before: 5, 4, 3, 3,
  // 2. Reordering them changes the expected kinds as well.
  const Case cases[] = {
      {"a missing kind leaves the pile alone", [](Stack& s) { return s.GetFish(PickupObjectType::Fish08); },
       PickupObjectType::None, 5},
      {"any ingredient: the topmost, a catch", [](Stack& s) { return s.GetFish(); }, PickupObjectType::Fish01, 4},
      {"any ingredient again: farm produce counts", [](Stack& s) { return s.GetFish(); }, PickupObjectType::Radish, 3},
      {"no tuna", [](Stack& s) { return s.GetTuna(); }, PickupObjectType::None, 3},
      {"the plate at the bottom", [](Stack& s) { return s.GetDish(); }, PickupObjectType::Dish, 2},
  };
  for (const Case& c : cases) {
    PickupObject* got = c.take(*pile);
    EXPECT_EQ(got ? got->PickupObjectType() : PickupObjectType::None, c.got) << c.what;
    EXPECT_EQ(pile->StackCount(), c.countAfter) << c.what;
  }
  // Fish03 and Sushi01 started at indices 1 and 4; with the three others taken they must have
  // closed up to 0 and 1.
  EXPECT_EQ(pile->ItemAt(0)->PickupObjectType(), PickupObjectType::Fish03);
  EXPECT_EQ(pile->ItemAt(1)->PickupObjectType(), PickupObjectType::Sushi01);
}

TEST_F(StackPile, ItemsAboveAGapSlideDownOneSlotEach) {
  TestCarrier* player = MakeCarrier({0, 0, 0});
  PlayerStack& back = static_cast<PlayerStack&>(*player->stack);
  // Room for five is needed here, because the fixture's usual capacity of 3 would refuse the
  // fourth fish.
  SetCarryTable({{WorkerUpgradeType::PlayerCarryUp, 1, 5}});
  const PickupObjectType kinds[] = {PickupObjectType::Fish01, PickupObjectType::Fish02, PickupObjectType::Fish03,
                                    PickupObjectType::Fish04};
  std::vector<PickupObject*> items;
  for (auto k : kinds) {
    items.push_back(pool->CreatePickupObject(k));
    back.AddStack(items.back(), true);
  }
  EXPECT_EQ(back.GetFish(PickupObjectType::Fish02), items[1]);
  ASSERT_EQ(back.StackCount(), 3);
  // Taking index 1 sends Fish03 from slot 2 to slot 1 and Fish04 from slot 3 to slot 2. The count
  // drops at once, while the items stay in Move until they arrive.
  EXPECT_EQ(items[2]->PickupObjectState(), PickupObjectState::Move);
  EXPECT_EQ(items[3]->PickupObjectState(), PickupObjectState::Move);
  EXPECT_EQ(items[0]->PickupObjectState(), PickupObjectState::Idle) << "the item below the gap stays put";
  // Only the topmost item is waited for, so the one below it must have arrived by then too.
  FramesUntil([&] { return items[3]->PickupObjectState() == PickupObjectState::Idle; });
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(back.ItemAt(i)->transform().parent(), back.SlotAt(i)) << i;
    EXPECT_NEAR(glm::length(back.ItemAt(i)->transform().localPosition()), 0, 1e-5f) << i;
  }
}

TEST_F(CarriedPile, CapacityComesFromTheCarryTableRoundedHalfToEven) {
  struct Case {
    float ability;
    bool hasRow;
    int capacity;
  };
  // Halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4, where rounding halves up would
  // turn 2.5 into 3. Without a row the capacity is 0, and even an empty pile then counts as full.
  const Case cases[] = {{3, true, 3}, {2.5f, true, 2}, {3.5f, true, 4}, {4.4f, true, 4}, {0, false, 0}};
  for (const Case& c : cases) {
    if (c.hasRow) SetCarryTable({{WorkerUpgradeType::PlayerCarryUp, 2, c.ability}});
    else SetCarryTable({});
    TestCarrier* player = MakeCarrier({0, 0, 0});
    // The table row is for level 2, so the carrier has to be on that level to find it.
    player->level = 2;
    auto& back = static_cast<PlayerStack&>(*player->stack);
    EXPECT_EQ(back.Capacity(), c.capacity) << c.ability;
    EXPECT_EQ(back.RemainCount(), c.capacity) << c.ability;
    EXPECT_EQ(back.Max(), c.capacity == 0) << c.ability;
  }
}

TEST_F(CarriedPile, AFullPlayerPileIgnoresAddsAndForceAddsPastItWithATapEach) {
  TestCarrier* player = MakeCarrier({0, 0, 0});
  auto& back = static_cast<PlayerStack&>(*player->stack);
  ASSERT_EQ(back.Capacity(), 3);
  Fill(back, PickupObjectType::Fish01, 4);
  EXPECT_EQ(back.StackCount(), 3);
  EXPECT_TRUE(back.Max());
  // Four adds but three taps: the refused fourth fish gives none.
  EXPECT_EQ(Taps(), 3);
  back.AddStackForce(pool->CreatePickupObject(PickupObjectType::Tuna), true);
  EXPECT_EQ(back.StackCount(), 4);
  EXPECT_EQ(Taps(), 4);
  // Remaining room is capacity minus count and is not held at zero: 3 - 4 = -1.
  EXPECT_EQ(back.RemainCount(), -1);

  ud->SetHaptic(false);
  back.AddStackForce(pool->CreatePickupObject(PickupObjectType::Tuna), true);
  EXPECT_EQ(Taps(), 4) << "no tap while the haptic option is off";
}

TEST_F(CarriedPile, AServingPileUsesTheServingLevelAndNeverTaps) {
  TestCarrier* server = MakeCarrier<ServingStack>({0, 0, 0}, "Server");
  server->player = false;
  server->serving = true;
  auto& back = static_cast<ServingStack&>(*server->stack);
  EXPECT_EQ(back.ServingWorker(), server);
  EXPECT_EQ(back.Capacity(), 2);
  Fill(back, PickupObjectType::Dish, 3);
  EXPECT_EQ(back.StackCount(), 2);
  EXPECT_EQ(Taps(), 0);
  server->level = 7;  // no row: carries nothing more
  EXPECT_TRUE(back.Max());
  // Losing the row does not drop what is already carried: capacity 0 with two dishes leaves -2.
  EXPECT_EQ(back.RemainCount(), -2);
}

TEST_F(CarriedPile, TheChainIsBuiltOncePerHeightAndWorksOnlyWhileLoaded) {
  TestCarrier* player = MakeCarrier({0, 0, 0});
  auto& back = static_cast<PlayerStack&>(*player->stack);
  EXPECT_FALSE(back.updating());
  Fill(back, PickupObjectType::Fish01, 3);
  ASSERT_EQ(back.JiggleCount(), 3);
  EXPECT_TRUE(back.updating());
  // Each bone hangs from the one below, one spacing along its forward; the item holder "P"
  // under it is the slot.
  for (int i = 0; i < 3; ++i) {
    eng::Transform* slot = back.SlotAt(i);
    ASSERT_EQ(slot->gameObject()->name, "P");
    eng::Transform* bone = slot->parent();
    EXPECT_NE(bone->gameObject()->GetComponent<Jiggle>(), nullptr);
    if (i == 0) {
      EXPECT_EQ(bone->parent(), &back.StackBase());
    } else {
      // The lower slot is a holder beneath its bone, so its parent is the bone this one must hang
      // from.
      EXPECT_EQ(bone->parent(), back.SlotAt(i - 1)->parent());
      EXPECT_NEAR(glm::length(bone->localPosition() - glm::vec3(0, 0, 0.3f)), 0, 1e-5f);
    }
  }
  eng::Transform* top = back.SlotAt(2);
  // Initializing again empties the pile and stops its updates. The top slot is remembered
  // beforehand to show that the refill finds the same transforms.
  back.Initialize(&player->transform());
  EXPECT_EQ(back.StackCount(), 0);
  EXPECT_FALSE(back.updating());
  Fill(back, PickupObjectType::Fish01, 3);
  EXPECT_EQ(back.JiggleCount(), 3) << "bones are reused, not rebuilt";
  EXPECT_EQ(back.SlotAt(2), top);
}

TEST_F(CarriedPile, ThePileLeansAgainstTheMotionAndSettlesWhenTheCarrierStops) {
  TestCarrier* player = MakeCarrier({0, 0, 0});
  auto& back = static_cast<PlayerStack&>(*player->stack);
  Fill(back, PickupObjectType::Fish01, 3);
  // Measured relative to the carrier, so its own travel cancels out and only the sway is left.
  auto topOffset = [&] { return back.SlotAt(2)->position() - player->transform().position(); };
  // The rest pose is taken after a long settle; any swing left from filling would otherwise end up
  // in the baseline.
  Step(600);
  const glm::vec3 rest = topOffset();
  // One short move per frame, 1.5 units along +x in total, keeps the carrier in motion up to the
  // moment the lag is read.
  for (int i = 0; i < 15; ++i) {
    WalkTo(player, player->transform().position() + glm::vec3(0.1f, 0, 0));
    Step();
  }
  EXPECT_LT(topOffset().x, rest.x - 0.01f) << "the top lags behind a carrier walking +x";
  Step(600);
  EXPECT_NEAR(glm::length(topOffset() - rest), 0, 0.01f);
}

}  // namespace
}  // namespace items_test
