/*
 * Grows crops on farm plots in a stepped world and harvests them with a player who walks in and
 * out. A ripe crop counts in the plot's pile; harvesting hands over a copy and starts the planted
 * crop again from nothing. Branches grow by scale, radishes by an animation clip whose speed has
 * to fit the growing time. The player is kept away while crops grow, or ripe ones would be picked
 * before the pile is checked.
 */
#include "game/stations/farm.h"

#include <gtest/gtest.h>

#include "engine/animation/animator.h"
#include "game/stations/farm_object_stack.h"
#include "stations_fixture.h"

using namespace game;

namespace stations_test {
namespace {

constexpr glm::vec3 kFarm{0, 0, 0};
constexpr glm::vec3 kAway{0, 0, -8};

class FarmPlot : public StationsWorld {
 protected:
  template <class F>
  F* MakeFarm(const char* prefab) {
    auto* farm = SpawnWith<F>(prefab, kFarm);
    farm->Initialize();
    return farm;
  }
  // Frames until the player's pile reaches `count`.
  int FramesUntilCarried(PlayerController* p, int count) {
    return FramesUntil([&] { return p->CarriedStack()->StackCount() >= count; }, 2000);
  }
};

TEST_F(FarmPlot, BranchCropsGrowByScaleAndAreHarvestedOneIntervalApart) {
  auto* farm = MakeFarm<Farm_Branch>("prefabs/stations/farm_branch.json");
  FarmObjectStack* pile = farm->FarmStack();
  ASSERT_NE(pile, nullptr);
  ASSERT_EQ(farm->CropCount(), 6);
  PickupObject* crop = farm->Crop(0);
  EXPECT_EQ(crop->transform().localScale(), glm::vec3(0.0f)) << "every crop starts unripe, from nothing";

  StepSeconds(farm->m_growUpTime / 2);
  EXPECT_NEAR(crop->transform().localScale().x, 0.5f, 0.02f) << "half grown at half time";
  EXPECT_EQ(pile->StackCount(), 0);
  // The extra 0.1 s covers rounding and the frame in which the last crop ripens.
  StepSeconds(farm->m_growUpTime / 2 + 0.1f);
  EXPECT_EQ(pile->StackCount(), 6);
  EXPECT_EQ(crop->transform().localScale(), glm::vec3(1.0f));
  EXPECT_FALSE(farm->updating()) << "a plot of ripe crops does no work";

  PlayerController* player = MakePlayer(kAway);
  Step();
  WalkTo(player, kFarm);
  const int first = FramesUntilCarried(player, 1);
  EXPECT_LE(first, 2) << "harvesting starts in the frame after arriving";
  const int second = FramesUntilCarried(player, 2);
  // The tolerance of just over one frame allows for an interval that ends between two frames.
  EXPECT_NEAR(second * kDt, vm->ObjectPickupInterval, 1.01f * kDt) << "not one crop per frame";

  // The two harvested crops were the last to ripen; they start again from nothing.
  PickupObject* carried = player->CarriedStack()->ItemAt(0);
  EXPECT_EQ(carried->PickupObjectType(), PickupObjectType::Branch);
  EXPECT_NE(carried, farm->Crop(5)) << "the character gets a fresh copy; the planted crop stays";
  // Harvesting takes from the end: of six crops, 5 goes first and 4 next.
  EXPECT_FALSE(farm->IsRipe(5));
  EXPECT_FALSE(farm->IsRipe(4));
  EXPECT_NEAR(farm->Crop(4)->transform().localScale().x, 0.0f, 0.01f) << "just harvested: back to nothing";
  // Left standing here, the player would pick the crops again as they ripen.
  WalkTo(player, kAway);
  Step();
  StepSeconds(farm->m_growUpTime + 0.1f);
  EXPECT_TRUE(farm->IsRipe(5));
  EXPECT_EQ(farm->Crop(5)->transform().localScale(), glm::vec3(1.0f)) << "regrown after one growing time";
  EXPECT_EQ(pile->StackCount(), 6);
}

TEST_F(FarmPlot, RadishesRipenByTheirClipEvenWhenThePlotWasEnabledBeforeItsSetUp) {
  // Spawned active: the plot is enabled (and sets the speed) before the stage sets it up.
  auto* farm = MakeFarm<Farm_Radish>("prefabs/stations/farm_radish.json");
  FarmObjectStack* pile = farm->FarmStack();
  ASSERT_EQ(farm->CropCount(), 6);
  ASSERT_NE(farm->CropAnimator(0), nullptr);
  EXPECT_GT(farm->GrowFrame(), 0);
  EXPECT_FLOAT_EQ(farm->CropAnimator(0)->GetFloat("Speed"), farm->GrowFrame());

  // Bought later: the field is shown again, and its animators wake with their authored speed.
  farm->gameObject()->SetActive(false);
  Step();
  // Showing the plot again must set the clip speed anew; at the authored speed the crops could
  // ripen at a time other than m_growUpTime.
  farm->gameObject()->SetActive(true);
  // The two checks bracket the ripening: nothing 0.2 s before the growing time is over, all six
  // 0.1 s after it.
  StepSeconds(farm->m_growUpTime - 0.2f);
  EXPECT_EQ(pile->StackCount(), 0) << "the clip lasts the growing time";
  StepSeconds(0.3f);
  EXPECT_EQ(pile->StackCount(), 6);

  PlayerController* player = MakePlayer(kAway);
  Step();
  WalkTo(player, kFarm);
  FramesUntilCarried(player, 1);
  WalkTo(player, kAway);
  Step();
  EXPECT_EQ(pile->StackCount(), 5);
  EXPECT_EQ(player->CarriedStack()->ItemAt(0)->PickupObjectType(), PickupObjectType::Radish);
  // The margin is wider here, 0.3 s, because the frames since the harvest already count as growth;
  // the next 0.4 s pass the end.
  StepSeconds(farm->m_growUpTime - 0.3f);
  EXPECT_EQ(pile->StackCount(), 5) << "the harvested radish grows again from the start";
  StepSeconds(0.4f);
  EXPECT_EQ(pile->StackCount(), 6);
}

}  // namespace
}  // namespace stations_test
