// How a pay zone shows the money it takes, by PayType: at once (None), or as coins that fly
// from the player (BodyToUi) or from the money counter (UiToUi) to the zone's price card,
// each tick landing when its coin arrives.
#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include "engine/ui/ui_elements.h"
#include "game/core/stage_fixture.h"
#include "game/core/variable_manager.h"
#include "game/stations/interaction.h"
#include "game/stations/pay_to_open.h"
#include "game/ui/effects/effect.h"
#include "game/ui/effects/effect_money.h"
#include "game/ui/hud/ui_global.h"
#include "game/ui/ui_camera.h"

using namespace game;
using nlohmann::json;
using namespace stagejson;

namespace {

// Builds a stage with a player, one washer and the pay zone that opens it. The player starts far
// off at (30, 0, 30), so nothing is paid until a test moves it to the origin.
json OneZoneStage() {
  json stations = json::array({
      PlayerNode(),
      Node("Washer", {{{"type", "ObjectInteractionDishWasher"}, {"m_no", 1}, {"m_dishWasherUpgradeLv", 1}}}),
      Zone("Zone", 1, "Washer"),
  });
  stations[0]["position"] = {30, 0, 30};
  json stage = {{"type", "Stage"},
                {"playerController", "Player"},
                {"payToOpenList", {"Zone"}},
                {"interactionList", {"Washer"}}};
  return Node("PayStage", {stage}, stations);
}

// One row of the parameter table: name becomes the suffix of the test's name, and coins tells
// whether the pay type is expected to put coins in flight.
struct CoinCase {
  const char* name;
  PayType payType;
  bool coins;
};

class PayCoins : public StageFixture, public ::testing::WithParamInterface<CoinCase> {
 protected:
  // The money counter at the top of the screen, as the boot scene has it.
  PayCoins() {
    eng::GameObject* layer = scene.CreateObject("HUD");
    eng::GameObject* text = scene.CreateObject("Text", &layer->transform());
    auto* label = text->AddComponent<eng::UILabel>();
    label->anchor = glm::vec2(0.5f, 1.0f);
    label->offset = glm::vec2(0, -44);
    label->size = glm::vec2(150, 56);
    auto* global = layer->AddComponent<UIGlobal>();
    global->m_goldText = label;
  }
  // The pay type lives on a shared manager, so it is put back to None for the tests that run after
  // this one.
  ~PayCoins() override { VariableManager::instance()->PayType = PayType::None; }
  // Counts the flying coins through the effect pool, so a coin leaves the count once its effect is
  // no longer in use.
  size_t CoinsInFlight() { return EffectManager::instance()->InUseCount(EffectType::UIFlyMoney); }
};

TEST_P(PayCoins, TheZoneIsPaidAndOpensWhenItsLastCoinLands) {
  const CoinCase c = GetParam();
  UseProgress({{1, 1, {}, {{"DishWasher_01", 400}}}});
  Stage* stage = LoadStage(OneZoneStage());
  VariableManager::instance()->PayType = c.payType;
  // The purse holds exactly the 400 given in the progress above, so a full payment must leave 0.
  UserDataManager::instance()->SetMoney(400);
  // Gives the stage time to bring the zone up, while the player is still out of reach.
  StepSeconds(2.5f);
  auto* zone = Find<PayToOpen>("Zone");
  ASSERT_TRUE(zone->gameObject()->activeSelf());
  ASSERT_NE(UIGlobal::existing(), nullptr);
  stage->PlayerTransform()->SetPosition({0, 0, 0});

  size_t mostInFlight = 0;
  bool firstSeen = false;
  glm::vec2 firstStart{0.0f};
  // Runs frame by frame for at most 20 seconds and stops on the first frame the zone is open, so
  // the coin count read afterwards belongs to that very frame.
  for (int i = 0; i < 60 * 20 && !zone->InteractionOpen(); ++i) {
    Step();
    mostInFlight = std::max(mostInFlight, CoinsInFlight());
    // The start is taken on the first frame with a coin out. Later coins are ignored.
    if (!firstSeen && CoinsInFlight() > 0) {
      firstSeen = true;
      for (Effect_Money* coin : EffectManager::instance()->gameObject()->GetComponentsInChildren<Effect_Money>())
        firstStart = coin->startPosition;
    }
  }
  EXPECT_TRUE(zone->InteractionOpen());
  EXPECT_EQ(UserDataManager::instance()->Money(), 0);
  if (!c.coins) {
    EXPECT_EQ(mostInFlight, 0u) << "paid at once, no coins";
    return;
  }
  EXPECT_GT(mostInFlight, 0u);
  EXPECT_EQ(CoinsInFlight(), 0u) << "the zone opens with its last coin's landing";
  const glm::vec2 counter = ui::ScreenPointOf(scene, *UIGlobal::instance()->MoneyTarget());
  const glm::vec2 player = ui::WorldToScreen(scene, stage->PlayerTransform()->position());
  // Both candidates are screen points, so they compare directly with the coin's startPosition. The
  // player has stood still at the origin since before the first coin, so its position now is also
  // the one the coin left from.
  const glm::vec2 from = c.payType == PayType::UiToUi ? counter : player;
  EXPECT_LT(glm::distance(firstStart, from), 2.0f) << "the coins leave from the right place";
}

TEST_P(PayCoins, CoinsStillFlyingWhenThePlayerLeavesLandAndOpenNothingEarly) {
  const CoinCase c = GetParam();
  if (!c.coins) GTEST_SKIP() << "None shows each tick at once";
  UseProgress({{1, 1, {}, {{"DishWasher_01", 400}}}});
  Stage* stage = LoadStage(OneZoneStage());
  VariableManager::instance()->PayType = c.payType;
  UserDataManager::instance()->SetMoney(400);
  StepSeconds(2.5f);
  auto* zone = Find<PayToOpen>("Zone");
  stage->PlayerTransform()->SetPosition({0, 0, 0});
  ASSERT_TRUE(StepUntil([&] { return CoinsInFlight() > 0; }, 3.0f));
  EXPECT_LT(zone->m_remainPrice, 400) << "the purse is drained at the tick";
  // Purse and price both began at 400 and drop together when a coin leaves, not when it lands. If
  // a tick took 40, both would read 360 while its coin is still in the air.
  EXPECT_EQ(UserDataManager::instance()->Money(), zone->m_remainPrice);
  // The player walks off: the coins already flying still land and open nothing early.
  stage->PlayerTransform()->SetPosition({30, 0, 30});
  EXPECT_TRUE(StepUntil([&] { return CoinsInFlight() == 0; }, 3.0f));
  EXPECT_FALSE(zone->InteractionOpen());
  // The saved remainder must match the zone's own, so a payment broken off halfway is kept.
  EXPECT_EQ(UserDataManager::instance()->GetRemainMoney(1), zone->m_remainPrice);
}

// Runs both tests once per pay type. The last argument names each run by its case, such as
// PayTypes/PayCoins.TheZoneIsPaidAndOpensWhenItsLastCoinLands/UiToUi, and googletest needs those
// names to be unique.
INSTANTIATE_TEST_SUITE_P(PayTypes, PayCoins,
                         ::testing::Values(CoinCase{"None", PayType::None, false},
                                           CoinCase{"BodyToUi", PayType::BodyToUi, true},
                                           CoinCase{"UiToUi", PayType::UiToUi, true}),
                         [](const ::testing::TestParamInfo<CoinCase>& i) { return i.param.name; });

}  // namespace
