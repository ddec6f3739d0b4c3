// The stage's own feedback: the HUD's gauge rides over its player, a bought player upgrade
// bursts over the player, and a dish new on the menu wall puts its board up in dust.
#include <gtest/gtest.h>

#include "game/core/menu.h"
#include "game/core/stage_fixture.h"
#include "game/stations/worker_upgrade_type.h"
#include "game/ui/effects/effect.h"
#include "game/ui/hud/ui_in_game.h"
#include "game/ui/indicators/ui_follow.h"

using namespace game;
using nlohmann::json;
using namespace stagejson;

namespace {

// Two menu boards, so that a test can tell which one a new dish goes to. Their order in "menus"
// matters: the first dish is expected on Menu1.
json MenuStage() {
  json stations = json::array({PlayerNode(), Node("Menu1", {{{"type", "Menu"}}}), Node("Menu2", {{{"type", "Menu"}}})});
  stations[0]["position"] = {3, 0, 3};
  json stage = {{"type", "Stage"}, {"playerController", "Player"}, {"menus", {"Menu1", "Menu2"}}};
  return Node("EffectStage", {stage}, stations);
}

class StageEffects : public StageFixture {
 protected:
  // The progress is set before the stage loads, so that the load runs against an empty one.
  void SetUp() override {
    UseProgress({});
    stage = LoadStage(MenuStage());
    effects = EffectManager::instance();
  }
  Stage* stage = nullptr;
  EffectManager* effects = nullptr;
};

TEST_F(StageEffects, TheInteractionGaugeFollowsTheStagesPlayer) {
  UIInteraction* gauge = UIInGame::instance()->UIInteraction_();
  ASSERT_NE(gauge, nullptr);
  EXPECT_EQ(gauge->Target(), stage->PlayerTransform());
  EXPECT_FALSE(gauge->shown()) << "hidden until a seat fills it";
}

TEST_F(StageEffects, ABoughtPlayerUpgradeBurstsOverThePlayerAndALoadedOneDoesNot) {
  // The last argument marks a level restored at load, for which no burst may appear. The same
  // upgrade with false, as a purchase, starts exactly one.
  stage->SetWorkerUpgrade(WorkerUpgradeType::PlayerSpeedUp, 2, true);
  stage->SetWorkerUpgrade(WorkerUpgradeType::PlayerCarryUp, 2, true);
  EXPECT_EQ(effects->InUseCount(EffectType::Upgrade), 0u) << "restoring the levels at load is silent";
  stage->SetWorkerUpgrade(WorkerUpgradeType::PlayerCarryUp, 3, false);
  ASSERT_EQ(effects->InUseCount(EffectType::Upgrade), 1u);
  // The player moves after the burst has begun, so the positions can only agree if the effect
  // follows it instead of staying where it started.
  stage->PlayerTransform()->SetPosition({6, 0, 1});
  Step();
  auto* burst = effects->gameObject()->GetComponentInChildren<Effect_Upgrade>();
  ASSERT_NE(burst, nullptr);
  EXPECT_LT(glm::distance(burst->transform().position(), stage->PlayerTransform()->position()), 1e-3f)
      << "it rides with the player";
  EXPECT_TRUE(burst->m_texts[1]->activeSelf()) << "the carry text";
  // Waits slightly longer than the effect's own time, so the burst must have gone back to the
  // pool.
  StepSeconds(burst->time + 0.1f);
  EXPECT_EQ(effects->InUseCount(EffectType::Upgrade), 0u) << "over by its lifetime";
}

TEST_F(StageEffects, ADishNewOnTheMenuPutsItsBoardUpInDustOnce) {
  stage->SetMenu(PickupObjectType::Sushi01);
  // Counted before any frame is stepped: SetMenu itself starts the dust.
  EXPECT_EQ(effects->InUseCount(EffectType::BuildDust), 1u);
  auto* dust = effects->gameObject()->GetComponentInChildren<Effect>();
  ASSERT_NE(dust, nullptr);
  // The first dish takes the first board, and the dust must stand on that board.
  EXPECT_LT(glm::distance(dust->transform().position(), Find<Menu>("Menu1")->transform().position()), 1e-3f);
  // The first dust is still in use here, so a count that stays at 1 means the repeated call added
  // none.
  stage->SetMenu(PickupObjectType::Sushi01);
  EXPECT_EQ(effects->InUseCount(EffectType::BuildDust), 1u) << "a dish already on the menu builds nothing";
  StepSeconds(1.5f);
  EXPECT_EQ(effects->InUseCount(EffectType::BuildDust), 0u);
}

}  // namespace
