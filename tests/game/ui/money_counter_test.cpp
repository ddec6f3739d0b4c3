/*
 * Drives the money counter on UIGlobal by hand: a test saves an amount, calls RefreshGold, steps
 * frames and reads the label and curMoney. RefreshGold(true) shows the saved amount at once, while
 * RefreshGold(false) starts a count that runs one tick a frame. The first two tests drop the saved
 * game's change callback so that only their own refreshes move the counter; the last keeps it, to
 * show that SetMoney alone gets through.
 */
#include <gtest/gtest.h>

#include "game/ui/ui_fixture.h"
#include "game/ui/hud/ui_global.h"

using namespace game;

namespace {

class MoneyCounterTest : public UIWorld {
 protected:
  void SetUp() override {
    eng::GameObject* layer = scene.CreateObject("Money");
    eng::GameObject* text = scene.CreateObject("Text", &layer->transform());
    label = text->AddComponent<eng::UILabel>();
    global = layer->AddComponent<UIGlobal>();
    global->m_goldText = label;
    LoadUI();
    // LoadUI must keep this hand-built layer as the instance, since the tests watch it through
    // global.
    ASSERT_EQ(UIGlobal::instance(), global);
    ud = UserDataManager::instance();
  }
  void SetMoney(int m) { ud->SetMoney(m); }
  // Frames until the counter stops counting.
  int CountFrames() {
    // The cap of 100 makes a count that never ends fail the comparison with 7 instead of hanging
    // the run.
    int frames = 0;
    while (global->counting() && frames < 100) {
      Step();
      ++frames;
    }
    return frames;
  }
  eng::UILabel* label = nullptr;
  UIGlobal* global = nullptr;
  UserDataManager* ud = nullptr;
};

TEST_F(MoneyCounterTest, ForcedRefreshShowsAtOnceAndACountTakesSevenTicks) {
  ud->onMoneyChanged = nullptr;
  SetMoney(1000);
  global->RefreshGold(true);
  EXPECT_EQ(label->text, "1.00k");
  EXPECT_FALSE(global->counting());
  SetMoney(500);
  global->RefreshGold(true);
  EXPECT_EQ(global->curMoney(), 500);
  SetMoney(800);
  global->RefreshGold(false);
  EXPECT_TRUE(global->counting());
  EXPECT_EQ(label->text, "500") << "a count starts from the amount shown";
  std::vector<int64_t> seen;
  for (int i = 0; i < 20 && global->counting(); ++i) {
    Step();
    seen.push_back(global->curMoney());
  }
  EXPECT_FALSE(global->counting());
  EXPECT_EQ(label->text, "800");
  // From 500 to 800 the amounts must never fall, the first tick must already have moved, and the
  // seventh must land on exactly 800.
  ASSERT_EQ(seen.size(), 7u);
  EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
  EXPECT_GT(seen.front(), 500);
  EXPECT_EQ(seen.back(), 800);
}

TEST_F(MoneyCounterTest, ARefreshDuringACountStartsFromTheAmountLastShown) {
  ud->onMoneyChanged = nullptr;
  SetMoney(0);
  global->RefreshGold(true);
  SetMoney(1000);
  global->RefreshGold(false);
  Step();
  Step();
  Step();
  // Three of the seven ticks have run, so the amount lies strictly between 0 and 1000. The next
  // count must start there, and it takes seven frames again whatever the distance.
  int64_t shown = global->curMoney();
  ASSERT_GT(shown, 0);
  ASSERT_LT(shown, 1000);
  SetMoney(200);
  global->RefreshGold(false);
  EXPECT_EQ(global->prevMoney(), shown);
  EXPECT_EQ(CountFrames(), 7);
  EXPECT_EQ(global->curMoney(), 200);
}

TEST_F(MoneyCounterTest, ChangesOfTheSavedMoneyReachTheCounter) {
  Step();
  SetMoney(321);
  CountFrames();
  EXPECT_EQ(label->text, "321");
}

}  // namespace
