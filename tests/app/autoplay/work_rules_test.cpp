// The autoplayer's rules over a small restaurant of the game's own stations: what it finds
// worth doing when the stage is in a given state.
#include <gtest/gtest.h>

#include "../../game/sushibar/table_fixture.h"
#include "app/autoplay/stage_view.h"
#include "app/autoplay/work_rules.h"
#include "game/core/game_manager.h"

namespace {

using sushibar_test::TableWorld;

class WorkRulesTest : public TableWorld {
 protected:
  // The rule that wins and the place it sends the player to.
  std::string Picked(app::Goal& goal) {
    GameManager::instance()->CurrentStage = eng::Ref<Stage>(stage);
    const app::WorkRule* rule = app::PickGoal(app::GatherStageView(scene), goal);
    return rule ? rule->name : "nothing";
  }
};

TEST_F(WorkRulesTest, AChefWhoseReadyDishHasNowhereToGoIsNoReasonToStayAtHisBoard) {
  Load();
  Open("TunaOpen");
  ud->SetMoney(0);  // nothing to buy, so the kitchen's rules speak
  ChefSeat* chef = stage->chefSeats[1].get();
  app::Goal goal;
  EXPECT_EQ(Picked(goal), "nothing") << "no tuna on the board yet";

  tuna->SetTunaPiece(vm()->TunaPieceCount);
  ASSERT_EQ(Picked(goal), "cook");
  const glm::vec3 at = chef->transform().position();
  EXPECT_LT(glm::distance(glm::vec2(goal.where.x, goal.where.z), glm::vec2(at.x, at.z)), 2.0f);
  ASSERT_TRUE(goal.done);
  EXPECT_FALSE(goal.done()) << "slices to cut";

  // Nobody sits at the tuna table, so the first slice cut has no plate to go to.
  PlayerController* player = stage->GetPlayerController();
  player->gameObject()->GetComponent<eng::CharacterController>()->Move(at - player->transform().position());
  ASSERT_TRUE(StepUntil([&] { return chef->CookingComplete(); }, 10));
  StepSeconds(1);
  EXPECT_TRUE(chef->CookingComplete()) << "still holding the dish";
  EXPECT_TRUE(goal.done()) << "the stay ends: the cook is not what the kitchen waits for";
  EXPECT_NE(Picked(goal), "cook") << "clearing plates or serving would free the bar; sitting does not";
}

}  // namespace
