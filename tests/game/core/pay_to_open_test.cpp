#include <gtest/gtest.h>

#include "engine/physics/character_controller.h"
#include "engine/visual/visual_components.h"
#include "game/stations/interaction.h"
#include "game/stations/pay_to_open.h"
#include "game/tutorial/guide_steps.h"
#include "game/core/game_sound.h"
#include "game/core/stage_fixture.h"
#include "game/core/variable_manager.h"
#include "engine/math/curve.h"

using namespace game;

using nlohmann::json;
using namespace stagejson;

namespace {

// Two stations; zone B waits for zone A. The player stands far away until moved.
json TwoZoneStage(bool tutorialPassB = false) {
  json stations = json::array({
      PlayerNode(),
      Node("WasherA", {{{"type", "ObjectInteractionDishWasher"}, {"m_no", 1}, {"m_dishWasherUpgradeLv", 1}}}),
      Node("WasherB", {{{"type", "ObjectInteractionDishWasher"}, {"m_no", 2}, {"m_dishWasherUpgradeLv", 2}}}),
      Zone("ZoneA", 1, "WasherA"),
      Zone("ZoneB", 2, "WasherB", {{"m_prevCondition", "ZoneA"}, {"m_tutorialPass", tutorialPassB}}),
  });
  stations[0]["position"] = {30, 0, 30};
  stations[3]["position"] = {0, 0, 0};
  stations[4]["position"] = {10, 0, 0};
  json stage = {{"type", "Stage"},
                {"playerController", "Player"},
                {"payToOpenList", {"ZoneA", "ZoneB"}},
                {"interactionList", {"WasherA", "WasherB"}}};
  return Node("PayStage", {stage}, stations);
}

game::CSVProgressData Row(int step, std::vector<game::CSVProgressTutorialData> guides,
                           std::vector<game::CSVProgressPayToOpenData> zones) {
  return {1, step, std::move(guides), std::move(zones)};
}

class PayToOpenTest : public StageFixture {
 protected:
  PayToOpen* Zone(const char* name) {
    return stage->gameObject()->transform().Find(name)->gameObject()->GetComponent<PayToOpen>();
  }
  void WalkPlayerTo(glm::vec3 p) {
    stage->PlayerTransform()->SetPosition(p);
  }
  Stage* stage = nullptr;
};

}  // namespace

TEST_F(PayToOpenTest, ExactMoneyOpensTheZoneAndLeavesZero) {
  UseProgress({Row(1, {}, {{"DishWasher_01", 100}, {"DishWasher_02", 300}})});
  stage = LoadStage(TwoZoneStage());
  UserDataManager::instance()->SetMoney(100);
  StepSeconds(2.5f);  // the step is armed 2 s after load
  PayToOpen* a = Zone("ZoneA");
  ASSERT_TRUE(a->gameObject()->activeSelf());
  WalkPlayerTo({0, 0, 0});
  StepSeconds(20);
  EXPECT_TRUE(a->InteractionOpen());
  EXPECT_EQ(UserDataManager::instance()->Money(), 0);
  EXPECT_FALSE(a->gameObject()->activeSelf()) << "an opened zone hides";
  EXPECT_TRUE(UserDataManager::instance()->IsOpenInteraction(1));
}

TEST_F(PayToOpenTest, OneUnitShortKeepsOneRemainingAndStopsPaying) {
  UseProgress({Row(1, {}, {{"DishWasher_01", 100}, {"DishWasher_02", 300}})});
  stage = LoadStage(TwoZoneStage());
  UserDataManager::instance()->SetMoney(99);
  StepSeconds(2.5f);
  PayToOpen* a = Zone("ZoneA");
  WalkPlayerTo({0, 0, 0});
  StepSeconds(20);
  EXPECT_FALSE(a->InteractionOpen());
  EXPECT_EQ(a->m_remainPrice, 1);
  EXPECT_EQ(UserDataManager::instance()->GetRemainMoney(a->m_no), 1) << "the remainder is saved";
  EXPECT_EQ(UserDataManager::instance()->Money(), 0);
  EXPECT_FALSE(a->m_playerEnter) << "an empty purse stops paying until the player comes back";
}

TEST_F(PayToOpenTest, ZoneBehindClosedPrerequisiteAppearsWhenItOpens) {
  UseProgress({Row(1, {}, {{"DishWasher_01", 50}, {"DishWasher_02", 50}})});
  stage = LoadStage(TwoZoneStage());
  UserDataManager::instance()->SetMoney(1000);
  StepSeconds(2.5f);
  PayToOpen* b = Zone("ZoneB");
  EXPECT_FALSE(b->gameObject()->activeSelf()) << "waits for zone A";
  WalkPlayerTo({0, 0, 0});
  for (int i = 0; i < 20 * 60 && !Zone("ZoneA")->InteractionOpen(); ++i) scene.Step(1.0f / 60);
  ASSERT_TRUE(Zone("ZoneA")->InteractionOpen());
  EXPECT_TRUE(b->gameObject()->activeSelf()) << "shown the moment A opened";
  EXPECT_EQ(stage->StageLv, 1) << "B still holds the step";
  WalkPlayerTo({10, 0, 0});
  StepSeconds(20);
  EXPECT_TRUE(b->InteractionOpen());
  EXPECT_EQ(stage->StageLv, 2);
  EXPECT_EQ(UserDataManager::instance()->StageLv(), 2);
}

TEST_F(PayToOpenTest, TutorialPassZoneNeverHoldsItsStepBack) {
  UseProgress({Row(1, {}, {{"DishWasher_01", 50}, {"DishWasher_02", 50}}), Row(2, {}, {})});
  stage = LoadStage(TwoZoneStage(/*tutorialPassB=*/true));
  UserDataManager::instance()->SetMoney(1000);
  StepSeconds(2.5f);
  WalkPlayerTo({0, 0, 0});
  StepSeconds(20);
  EXPECT_FALSE(Zone("ZoneB")->InteractionOpen());
  EXPECT_GE(stage->StageLv, 2) << "the pass zone does not count for the step";
}

TEST_F(PayToOpenTest, StepWithoutZonesCompletesWhenItsLastGuideSucceeds) {
  UseProgress({Row(1, {{GuideType::T_Wait, "1"}, {GuideType::T_Wait, "2"}}, {}),
               Row(2, {}, {{"DishWasher_01", 50}})});
  stage = LoadStage(TwoZoneStage());
  StepSeconds(2.5f);
  EXPECT_EQ(stage->StageLv, 1);
  StepSeconds(2.0f);
  EXPECT_EQ(stage->StageLv, 1) << "the second wait still runs";
  StepSeconds(1.5f);
  EXPECT_EQ(stage->StageLv, 2);
}

TEST_F(PayToOpenTest, OpeningLastZoneDuringAGuideStepMovesOnAndTheGuideStartsNothing) {
  UseProgress({Row(1, {{GuideType::T_Wait, "10"}, {GuideType::T_Wait, "1"}}, {{"DishWasher_01", 30}}),
               Row(2, {{GuideType::T_Wait, "100"}}, {{"DishWasher_02", 30}})});
  stage = LoadStage(TwoZoneStage());
  UserDataManager::instance()->SetMoney(1000);
  StepSeconds(2.5f);
  WalkPlayerTo({0, 0, 0});
  StepSeconds(5);
  ASSERT_TRUE(Zone("ZoneA")->InteractionOpen());
  EXPECT_EQ(stage->StageLv, 2) << "all zones of step 1 open: on at once";
  StepSeconds(10);  // the first step's wait ends now; its success must not run step 1's next guide
  EXPECT_EQ(stage->StageLv, 2);
}

TEST_F(PayToOpenTest, SavedRemainingPriceIsRestoredAndZeroMeansFullPrice) {
  UseProgress({Row(1, {}, {{"DishWasher_01", 80}, {"DishWasher_02", 90}})});
  UserDataManager::instance()->Load([] {});
  UserDataManager::instance()->SetRemainMoney(1, 25);
  stage = LoadStage(TwoZoneStage());
  StepSeconds(2.5f);
  EXPECT_EQ(Zone("ZoneA")->m_remainPrice, 25);
  EXPECT_EQ(Zone("ZoneB")->m_remainPrice, 90);
}

TEST_F(PayToOpenTest, GuideArrowPointsAtTheZoneUntilItOpens) {
  UseProgress({Row(1, {{GuideType::T_GuideArrow_PayToOpen, "DishWasher_01"}, {GuideType::T_Wait, "100"}},
                   {{"DishWasher_01", 40}, {"DishWasher_02", 40}})});
  stage = LoadStage(TwoZoneStage());
  UserDataManager::instance()->SetMoney(1000);
  StepSeconds(2.5f);
  auto guides = scene.FindObjectsOfType<Tutorial_GuideArrow_PayToOpen>();
  ASSERT_EQ(guides.size(), 1u);
  EXPECT_TRUE(guides[0]->ArrowShown());
  EXPECT_EQ(guides[0]->Zone(), Zone("ZoneA"));
  WalkPlayerTo({0, 0, 0});
  StepSeconds(10);
  EXPECT_TRUE(Zone("ZoneA")->InteractionOpen());
  EXPECT_FALSE(guides[0]->ArrowShown()) << "the arrow goes back once the zone is open";
}

// The pay zone's sounds: a tick for each payment and the upgrade chime when it opens, and
// nothing while the player has switched sound off. The capturing service is kept unmuted so
// that the game's own check of the option is what is tested.
class PayToOpenSounds : public PayToOpenTest, public ::testing::WithParamInterface<bool> {};

TEST_P(PayToOpenSounds, TicksAndTheOpeningChimeFollowTheSoundOption) {
  const bool on = GetParam();
  UseProgress({Row(1, {}, {{"DishWasher_01", 100}, {"DishWasher_02", 300}})});
  stage = LoadStage(TwoZoneStage());
  UserDataManager::instance()->SetSound(on);
  eng::CapturingSoundService& heard = env.capturedSound();
  EXPECT_EQ(heard.Muted(), !on) << "the saved option mutes the service too";
  heard.SetMuted(false);
  heard.Clear();
  UserDataManager::instance()->SetMoney(100);
  StepSeconds(2.5f);
  WalkPlayerTo({0, 0, 0});
  StepSeconds(20);
  ASSERT_TRUE(Zone("ZoneA")->InteractionOpen());
  if (on) {
    EXPECT_GE(heard.Count(sound::kPayTick), 1);
    EXPECT_EQ(heard.Count(sound::kUpgrade), 1);
    EXPECT_EQ(heard.played.back().clip, sound::kUpgrade) << "the chime closes the payment";
  } else {
    EXPECT_TRUE(heard.played.empty()) << heard.played.front().clip;
  }
}

INSTANTIATE_TEST_SUITE_P(SoundOnOff, PayToOpenSounds, ::testing::Bool());

// The floor square is where the player must stand, so it tells him he is on it (its border
// lights up) and how far the price has drained (the fill grows from the near edge). A purse
// that holds half the price leaves the square half filled after the player walks off.
TEST_F(PayToOpenTest, SquareLightsWhileThePlayerStandsInItAndFillsAsThePriceDrains) {
  UseProgress({Row(1, {}, {{"DishWasher_01", 100}, {"DishWasher_02", 300}})});
  json level = TwoZoneStage();
  json& zoneA = level["children"][3];
  zoneA["components"][0].update({{"m_square", "ZoneA/Square"}, {"m_fill", "ZoneA/Fill"}, {"m_squareOnColor", "#ffd84aff"}});
  zoneA["children"] = json::array({
      Node("Square", {{{"type", "ShapeRenderer"}, {"size", {1.6, 0.04, 1.6}}, {"color", "#ffffff99"}}}),
      Node("Fill", {{{"type", "ShapeRenderer"}, {"size", {1.3, 0.06, 1.3}}, {"offset", {0, 0.03, 0}}}}),
  });
  stage = LoadStage(level);
  UserDataManager::instance()->SetMoney(50);
  StepSeconds(2.5f);
  PayToOpen* a = Zone("ZoneA");
  auto* square = a->m_square.get();
  auto* fill = a->m_fill.get();
  ASSERT_TRUE(square && fill);
  const glm::vec4 idle = square->color;
  EXPECT_FLOAT_EQ(fill->size.z, 0) << "nothing paid, nothing filled";

  WalkPlayerTo({0, 0, 0});
  StepSeconds(0.1f);
  EXPECT_TRUE(a->PlayerInside());
  EXPECT_EQ(square->color, a->m_squareOnColor) << "lit the moment the player steps in";
  StepSeconds(20);
  ASSERT_EQ(a->m_remainPrice, 50);
  EXPECT_EQ(square->color, a->m_squareOnColor) << "still lit while he stands there with an empty purse";
  EXPECT_NEAR(fill->size.z, 0.65f, 1e-4f);
  EXPECT_NEAR(fill->offset.z - fill->size.z / 2, -0.65f, 1e-4f) << "grows from the near edge";

  WalkPlayerTo({30, 0, 30});
  StepSeconds(0.1f);
  EXPECT_FALSE(a->PlayerInside());
  EXPECT_EQ(square->color, idle);
  EXPECT_NEAR(fill->size.z, 0.65f, 1e-4f) << "what was paid stays shown";
}

// A zone pays its curve tick by tick; a frame longer than a tick (the shipped 0.05 s, or the
// 0.03 s here, against a 1/30 s frame) owes several, and the wait's overshoot counts toward the
// first one, so the price drains on the same clock at any frame rate.
TEST_F(PayToOpenTest, ZoneTicksAsOftenOverTheSameTimeAtAnyFrameRate) {
  UseProgress({Row(1, {}, {{"DishWasher_01", 1000000}, {"DishWasher_02", 300}})});
  stage = LoadStage(TwoZoneStage());
  UserDataManager::instance()->SetMoney(100000000);
  VariableManager* vm = VariableManager::instance();
  vm->InteractionPayMoneyCurveTick = 0.03f;
  // A flat, small share per tick: the price outlasts every visit below.
  vm->InteractionPayMoneyCurve = eng::AnimationCurve::Linear(0, 0.0001f, 1, 0.0001f);
  StepSeconds(2.5f);
  PayToOpen* a = Zone("ZoneA");
  ASSERT_TRUE(a->gameObject()->activeSelf());
  const float stay = 1.9f;  // whole frames at every step below
  // Ticks fall at PayTime + k * tick after stepping in.
  const int expected = int((stay - vm->PayTime) / vm->InteractionPayMoneyCurveTick);
  for (float step : {1.0f / 30.0f, 1.0f / 60.0f, 1.0f / 144.0f}) {
    SCOPED_TRACE(testing::Message() << "at 1/" << std::lround(1 / step) << " s");
    frameStep = step;
    const float before = a->m_time;  // grows by 0.1 a tick
    WalkPlayerTo({0, 0, 0});
    StepSeconds(stay);
    EXPECT_NEAR(std::lround((a->m_time - before) / 0.1f), expected, 1);
    EXPECT_FALSE(a->InteractionOpen());
    WalkPlayerTo({30, 0, 30});
    StepSeconds(0.5f);
  }
}
