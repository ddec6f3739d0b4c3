/*
 * Tests two piles of plates: the dish washer, whose places are spread over racks, and the pile
 * that belongs to a chair. The washer goes through Open, On, Washing and Off and back to Open;
 * with an animator, On and Off end on a clip's event, while Washing ends after WasherTime. The
 * fixture sends those events through the scene's scheduler, so frames must be stepped for the
 * cycle to advance. The chair tests compare the pile with the saved dish count and the HUD's
 * bubble pool.
 */
#include "game/items/dish_object_stack.h"

#include <gtest/gtest.h>

#include "engine/ui/ui_elements.h"
#include "game/items/chair_dish_object_stack.h"
#include "game/ui/hud/ui_in_game.h"
#include "game/ui/indicators/ui_indicator_controller.h"
#include "game/ui/ui_manager.h"
#include "items_fixture.h"

using namespace game;

namespace items_test {
namespace {

constexpr glm::vec3 kOutside{0, 0, 0};
// The washer's trigger spans x from 4 to 6, so a player at kOutside stands clear of it.
constexpr glm::vec3 kWasher{5, 0, 0};

// The washer's animator stand-in: it records each clip and sends the clip's closing event
// half a second later, as the authored clips do.
class Washer : public ItemsWorld {
 protected:
  // Two racks of five places, 0.1 apart in height, hold ten plates in all. With `animated` false
  // no PlayAnimation is installed, so no closing event arrives.
  DishObjectStack* MakeWasher(bool animated = true) {
    auto* washer = MakePile<DishObjectStack>(kWasher, [&](DishObjectStack& w) {
      for (float x : {0.0f, 1.0f}) {
        eng::GameObject* rack = scene.CreateObject("Rack", &w.transform());
        rack->transform().SetLocalPosition(glm::vec3(x, 0.5f, 0));
        w.m_dishTransforms.emplace_back(rack);
      }
      w.m_dishCounts = {5, 5};
      w.m_height = 0.1f;
    });
    if (animated) {
      // The delayed callback reaches the washer through a Ref and checks it, so an event that
      // falls due after the washer is gone does nothing.
      eng::Ref<DishObjectStack> self(washer);
      washer->PlayAnimation = [this, self](const std::string& clip) {
        clips.push_back(clip);
        const char* event = clip == "DishWasher_ON" ? "Washing" : clip == "DishWasher_OFF" ? "WashingOff" : nullptr;
        // DishWasher_Washing sends no event, because that phase ends by time.
        if (!event) return;
        scene.scheduler().Delay(self->gameObject(), 0.5f, [self, event] {
          if (DishObjectStack* w = self.get()) w->AnimatorReceive(event);
        });
      };
    }
    return washer;
  }
  TestCarrier* PlayerWithPlates(int plates) {
    // Replaces the fixture's table, where level 1 carries 3, with room for the largest load used
    // here, 12 plates.
    SetCarryTable({{WorkerUpgradeType::PlayerCarryUp, 1, 20}});
    TestCarrier* player = MakeCarrier(kOutside);
    Fill(*player->stack, PickupObjectType::Dish, plates);
    return player;
  }
  std::vector<std::string> clips;
};
using ChairDishes = ItemsWorld;

TEST_F(Washer, PlatesFillTheFirstRackThenStartAtTheBottomOfTheNext) {
  DishObjectStack* washer = MakeWasher();
  EXPECT_EQ(washer->AllDishCount(), 10);
  Fill(*washer, PickupObjectType::Dish, 7);
  struct Case {
    int index, rack, place;
  };
  // With five places to a rack, index 4 is the top of rack 0, 0.4 above its base, and index 5
  // starts again at the base of rack 1.
  for (Case c : {Case{0, 0, 0}, Case{4, 0, 4}, Case{5, 1, 0}, Case{6, 1, 1}}) {
    EXPECT_EQ(washer->RackOf(c.index), std::make_pair(c.rack, c.place)) << c.index;
    eng::Transform* rack = &washer->m_dishTransforms[size_t(c.rack)]->transform();
    EXPECT_EQ(washer->SlotAt(c.index)->parent(), rack) << c.index;
    EXPECT_NEAR(glm::length(washer->SlotAt(c.index)->position() - (rack->position() + glm::vec3(0, 0.1f * float(c.place), 0))),
                0, 1e-5f)
        << c.index;
  }
  EXPECT_EQ(washer->RemainCount(), 3);
}

TEST_F(Washer, DroppingPlatesAndWalkingAwayRunsAWashThatOpensAgain) {
  DishObjectStack* washer = MakeWasher();
  TestCarrier* player = PlayerWithPlates(3);
  WalkTo(player, kWasher);
  // FramesUntil gives up without failing after 3000 frames, so the outcome is checked separately
  // afterwards.
  FramesUntil([&] { return player->stack->StackCount() == 0; });
  EXPECT_EQ(washer->StackCount(), 3);
  EXPECT_EQ(washer->State(), DishWasherState::Open) << "nothing starts while someone stands there";
  WalkTo(player, kOutside);
  // One frame is enough for the washer to notice that the player has left and to start.
  Step();
  EXPECT_EQ(washer->State(), DishWasherState::On);
  EXPECT_TRUE(washer->Max()) << "a washer that is not open counts as full";
  FramesUntil([&] { return washer->State() == DishWasherState::Washing; });
  EXPECT_TRUE(washer->updating()) << "the wash runs with nobody there";
  const int frames = FramesUntil([&] { return washer->State() != DishWasherState::Washing; });
  // The phase is seen only at frame boundaries, so the count may be off by one frame; the extra
  // hundredth allows for float rounding.
  EXPECT_NEAR(frames * kDt, vm->WasherTime, 1.01f * kDt);
  EXPECT_EQ(washer->State(), DishWasherState::Off);
  EXPECT_EQ(washer->StackCount(), 0);
  EXPECT_EQ(pool->UseCount(), 0u) << "the washed plates went back to the pool";
  FramesUntil([&] { return washer->State() == DishWasherState::Open; });
  EXPECT_EQ(clips, (std::vector<std::string>{"DishWasher_ON", "DishWasher_Washing", "DishWasher_OFF"}));
  EXPECT_FALSE(washer->updating());
}

TEST_F(Washer, APlayerArrivingMidWashKeepsThePlatesUntilItIsOpen) {
  DishObjectStack* washer = MakeWasher();
  Fill(*washer, PickupObjectType::Dish, 2);
  // Starts the wash directly, without a player having to drop plates and leave.
  washer->Washer();
  FramesUntil([&] { return washer->State() == DishWasherState::Washing; });
  TestCarrier* player = PlayerWithPlates(4);
  WalkTo(player, kWasher);
  FramesUntil([&] { return washer->State() == DishWasherState::Open; });
  EXPECT_EQ(player->stack->StackCount(), 4);
  // About a second of frames. The player has been inside the trigger since before the washer
  // opened, so the plates must go in without a new entry.
  Step(int(1.0f / kDt));
  EXPECT_EQ(player->stack->StackCount(), 0) << "once open, the plates go in";
  EXPECT_EQ(washer->StackCount(), 4);
}

TEST_F(Washer, FullRacksStartAWashWhileThePlayerStillHoldsPlates) {
  DishObjectStack* washer = MakeWasher();
  // The player stays in the trigger, so it is the full racks that start this wash, not a
  // departure. Twelve plates for ten places leave two in hand.
  TestCarrier* player = PlayerWithPlates(12);
  WalkTo(player, kWasher);
  FramesUntil([&] { return washer->State() != DishWasherState::Open; }, 300);
  EXPECT_EQ(washer->StackCount(), 10);
  EXPECT_EQ(player->stack->StackCount(), 2);
  EXPECT_EQ(washer->State(), DishWasherState::On);
}

// "Washing" counts only in On, and "WashingOff" does nothing in On or Washing. No frame is stepped
// here, so the fixture's own delayed events do not interfere.
TEST_F(Washer, EventsThatDoNotMatchTheStateAreIgnored) {
  DishObjectStack* washer = MakeWasher();
  Fill(*washer, PickupObjectType::Dish, 1);
  washer->AnimatorReceive("Washing");
  EXPECT_EQ(washer->State(), DishWasherState::Open);
  washer->Washer();
  washer->AnimatorReceive("WashingOff");
  EXPECT_EQ(washer->State(), DishWasherState::On);
  washer->AnimatorReceive("Washing");
  EXPECT_EQ(washer->State(), DishWasherState::Washing);
  washer->AnimatorReceive("WashingOff");
  EXPECT_EQ(washer->State(), DishWasherState::Washing) << "a stray event must not open a full washer";
}

TEST_F(Washer, WithoutAnAnimatorTheCycleStillCompletes) {
  DishObjectStack* washer = MakeWasher(false);
  Fill(*washer, PickupObjectType::Dish, 3);
  washer->Washer();
  // With no clip to wait for, On is passed within the call itself and the wash is already running.
  EXPECT_EQ(washer->State(), DishWasherState::Washing);
  FramesUntil([&] { return washer->State() == DishWasherState::Open; });
  EXPECT_EQ(washer->StackCount(), 0);
}

TEST_F(ChairDishes, AFullPileShowsItsBubbleOnceAndLosesItAtTheFirstPickup) {
  // The bubble is the HUD's.
  UIManager::instance()->SetUI(GameStep::InGame);
  const auto& bubbles = UIInGame::instance()->IndicatorController()->ThinkPool();
  vm->ChairDishMaxCount = 4;
  auto* chair = MakePile<ChairDishObjectStack>(kWasher, [](ChairDishObjectStack& c) { c.m_chairNo = 3; });
  Fill(*chair, PickupObjectType::Dish, 4);
  // Adding a plate also updates the saved count for this chair.
  EXPECT_EQ(ud->GetDishCount(3), 4);
  EXPECT_FALSE(chair->ThinkShown()) << "the bubble shows when somebody asks whether it is full";
  // Max() does more than answer: on a full pile it brings up the bubble. The second call checks
  // that asking again adds no other.
  EXPECT_TRUE(chair->Max());
  EXPECT_TRUE(chair->Max());
  EXPECT_TRUE(chair->ThinkShown());
  EXPECT_EQ(bubbles.InUseCount(), 1u) << "one bubble, not one per ask";
  ASSERT_NE(bubbles.Find(&chair->transform()), nullptr) << "over the pile";
  EXPECT_EQ(bubbles.Find(&chair->transform())->m_thinkImage->sprite, "Texture/DishStack");
  EXPECT_EQ(chair->RemainCount(), 0);

  TestCarrier* player = MakeCarrier(kOutside);
  WalkTo(player, kWasher);
  // Stops at the first plate taken, which brings the pile from 4 to 3, below ChairDishMaxCount.
  FramesUntil([&] { return player->stack->StackCount() == 1; });
  EXPECT_FALSE(chair->ThinkShown());
  EXPECT_EQ(bubbles.InUseCount(), 0u);
  EXPECT_EQ(ud->GetDishCount(3), 3);
  EXPECT_FALSE(chair->Max());
}

TEST_F(ChairDishes, ThePileIsRebuiltFromTheSaveAndFishTripsGetNothing) {
  // The count must be in the save before Initialize, which ties the pile to chair 2 and puts its
  // five plates back.
  ud->SetDishCount(2, 5);
  auto* chair = MakePile<ChairDishObjectStack>(kWasher);
  chair->Initialize(2);
  EXPECT_EQ(chair->StackCount(), 5);
  // Restored plates already hang from their slots, with no frame stepped to bring them there.
  for (int i = 0; i < 5; ++i) EXPECT_EQ(chair->ItemAt(i)->transform().parent(), chair->SlotAt(i));
  struct Case {
    PickupObjectType trip;
    bool fits;
  };
  // A carrier with no trip, None, is accepted just like one sent for dishes.
  for (Case c : {Case{PickupObjectType::Fish, false}, Case{PickupObjectType::Farm, false},
                 Case{PickupObjectType::Dish, true}, Case{PickupObjectType::None, true}})
    EXPECT_EQ(chair->FitsServingType(c.trip), c.fits) << ToString(c.trip);
}

}  // namespace
}  // namespace items_test
