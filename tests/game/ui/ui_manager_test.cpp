/*
 * Plays the loaded UI through UIManager: popups are opened by type, buttons are tapped at their
 * centres on the screen, and the back key is fed as input. Results are read from the popups, the
 * saved game and the test environment, which records links, quit requests and analytics events.
 * Every test starts from LoadUI, and those that use the HUD first switch to the InGame step. Input
 * takes effect only when a frame is stepped, which Tap and PressKey do themselves and Feed does
 * not.
 */
#include <gtest/gtest.h>

#include "engine/ui/ui_button.h"
#include "game/core/input_manager.h"
#include "game/ui/ui_fixture.h"
#include "game/ui/hud/ui_global.h"
#include "game/ui/hud/ui_in_game.h"
#include "game/ui/popups/ui_popup_employment.h"
#include "game/ui/popups/ui_popup_option.h"
#include "game/ui/popups/ui_popup_stage_select.h"

using namespace game;

namespace {

// OpenCount looks only at these types, so a popup type left out of the list would stay open
// unnoticed.
const PopupType kAllPopups[] = {PopupType::StageSelect, PopupType::Option, PopupType::Employment,
                                PopupType::Rating, PopupType::Escape};

class UIManagerTest : public UIWorld {
 protected:
  void SetUp() override { LoadUI(); }
  UIManager& ui() { return *UIManager::instance(); }
  // Asks about each type separately, unlike TopPopup, which names just one of the popups that are
  // open.
  int OpenCount() {
    int n = 0;
    for (PopupType t : kAllPopups) n += ui().IsPopupOpen(t) ? 1 : 0;
    return n;
  }
};

TEST_F(UIManagerTest, EveryPopupOpensAloneByItsTypeAndClosesWithNone) {
  for (PopupType t : kAllPopups) {
    SCOPED_TRACE(int(t));
    ASSERT_NE(ui().Popup(t), nullptr);
    EXPECT_EQ(ui().Popup(t)->Type(), t);
    // The popup from the round before is still open here. The last argument closes it, which is
    // why the count stays at 1.
    ui().SetPopup(t, {std::any()}, true);
    EXPECT_TRUE(ui().IsPopupOpen(t));
    EXPECT_EQ(OpenCount(), 1);
    EXPECT_EQ(ui().TopPopup(), t);
  }
  // None opens nothing, so with the last argument true the call is a plain close of everything.
  ui().SetPopup(PopupType::None, {}, true);
  EXPECT_EQ(OpenCount(), 0);
  EXPECT_EQ(ui().TopPopup(), PopupType::None);
}

TEST_F(UIManagerTest, OpeningWithoutAllOffKeepsTheOthersAndTheHighestIsOnTop) {
  ui().SetPopup(PopupType::Option, {}, true);
  // StageSelect is opened later, yet Option stays on top: the order comes from the popup's rank
  // and not from the time of opening.
  ui().SetPopup(PopupType::StageSelect, {std::any()}, false);
  EXPECT_EQ(OpenCount(), 2);
  EXPECT_EQ(ui().TopPopup(), PopupType::Option);
}

TEST_F(UIManagerTest, ExitButtonClosesThePopupWithATap) {
  ui().SetUI(GameStep::InGame);
  ui().SetPopup(PopupType::Employment, {}, true);
  eng::UIButton* exit = ui().Popup(PopupType::Employment)->m_exitButton.get();
  ASSERT_NE(exit, nullptr);
  Tap(Centre(*exit));
  EXPECT_EQ(OpenCount(), 0);
}

TEST_F(UIManagerTest, BackKeyOpensTheQuitQuestionAndClosesItAgain) {
  // With nothing open, the key brings up the quit question. With that question open, the same key
  // takes it away.
  PressKey(eng::Key::Escape);
  EXPECT_TRUE(ui().IsPopupOpen(PopupType::Escape));
  EXPECT_EQ(OpenCount(), 1);
  PressKey(eng::Key::Escape);
  EXPECT_EQ(OpenCount(), 0);
}

TEST_F(UIManagerTest, BackKeyClosesOnlyTheOpenPopup) {
  for (PopupType t : {PopupType::Option, PopupType::StageSelect, PopupType::Rating}) {
    SCOPED_TRACE(int(t));
    ui().SetPopup(t, {std::any()}, true);
    PressKey(eng::Key::Escape);
    // Zero open popups also rules out the quit question, which the key would bring up if the same
    // press were handled a second time after closing.
    EXPECT_EQ(OpenCount(), 0) << "the back key closes the popup and opens nothing else";
  }
}

TEST_F(UIManagerTest, QuitButtonEndsTheGame) {
  ui().SetPopup(PopupType::Escape, {}, true);
  auto* escape = ui().GetPopup<UIPopup_Escape>();
  ASSERT_NE(escape, nullptr);
  Tap(Centre(*escape->m_quitBtn.get()));
  // Quitting is only recorded as a request in the environment, so the test can look at it
  // afterwards.
  EXPECT_TRUE(env.env().quit->requested);
}

TEST_F(UIManagerTest, OneRootAtATimeAndTheMoneyLayerOnlyInGame) {
  auto* loading = ui().GetUI<UILoading>();
  auto* inGame = ui().GetUI<UIInGame>();
  ASSERT_TRUE(loading && inGame);
  ui().SetUI(GameStep::Loading);
  // activeInHierarchy also takes the parents into account, so it tells whether the root can really
  // be seen.
  EXPECT_TRUE(loading->gameObject()->activeInHierarchy());
  EXPECT_FALSE(inGame->gameObject()->activeInHierarchy());
  ui().SetUI(GameStep::InGame);
  EXPECT_FALSE(loading->gameObject()->activeInHierarchy());
  EXPECT_TRUE(inGame->gameObject()->activeInHierarchy());
  EXPECT_EQ(UIInGame::instance(), inGame);
}

TEST_F(UIManagerTest, OptionButtonsToggleTheSavedFlagsAndTheirImages) {
  ui().SetPopup(PopupType::Option, {}, true);
  auto* option = ui().GetPopup<UIPopup_Option>();
  ASSERT_NE(option, nullptr);
  UserDataManager* ud = UserDataManager::instance();
  // The flags are read first and compared with their opposites, so the test does not depend on the
  // defaults.
  bool sound = ud->Sound(), haptic = ud->Haptic();
  Tap(Centre(*option->btn_sound.get()));
  EXPECT_EQ(ud->Sound(), !sound);
  // Image 0 shows the on state and image 1 the off state, so exactly one of the two is active
  // after the tap.
  EXPECT_EQ(option->img_sounds[0]->activeSelf(), !sound);
  EXPECT_EQ(option->img_sounds[1]->activeSelf(), sound);
  Tap(Centre(*option->btn_haptic.get()));
  EXPECT_EQ(ud->Haptic(), !haptic);
  EXPECT_TRUE(env.env().prefs->HasKey("GameData")) << "options are saved at once";
  Tap(Centre(*option->btn_privacyPolicy.get()));
  ASSERT_EQ(env.env().links->opened.size(), 1u);
  // rfind with position 0 can match only at the very start, so this tests for a prefix.
  EXPECT_EQ(env.env().links->opened[0].rfind("https://", 0), 0u);
}

TEST_F(UIManagerTest, DeveloperGestureNeedsTheCountInOrderWithinTheTime) {
  auto* option = ui().GetPopup<UIPopup_Option>();
  ui().SetPopup(PopupType::Option, {}, true);
  GameManager* gm = GameManager::instance();
  bool before = gm->Develop;
  // The full gesture is a number of first touches, then one second and one third touch. Five are
  // enough and four are not.
  auto gesture = [&](int touches) {
    for (int i = 0; i < touches; ++i) option->OnDebugTouch();
    option->OnDebugTouch2();
    option->OnDebugTouch3();
  };
  gesture(4);
  EXPECT_EQ(gm->Develop, before);
  gesture(5);
  // Each complete gesture flips the mode, so the five touches turn it over and the six that follow
  // turn it back.
  EXPECT_EQ(gm->Develop, !before);
  gesture(6);
  EXPECT_EQ(gm->Develop, before) << "one extra touch is tolerated";
  for (int i = 0; i < 5; ++i) option->OnDebugTouch();
  option->OnDebugTouch2();
  // Count and order are right this time. Only the six seconds before the last touch make it fail.
  StepSeconds(6.0f);
  option->OnDebugTouch3();
  EXPECT_EQ(gm->Develop, before) << "too slow";
}

TEST_F(UIManagerTest, RatingBelowFourThanksAndFourOrMoreOpensTheStore) {
  auto* rating = ui().GetPopup<UIPopup_Rating>();
  ASSERT_NE(rating, nullptr);
  auto& analytics = env.analytics();
  // Three and four stars are the two sides of the limit. Both rounds use the same popup, so the
  // second also shows that opening it clears the stars and the thanks of the first.
  for (int stars : {3, 4}) {
    SCOPED_TRACE(stars);
    // Events and links pile up in the environment. Without clearing them, the counts of one in the
    // second round would be wrong.
    analytics.events.clear();
    env.env().links->opened.clear();
    ui().SetPopup(PopupType::Rating, {}, true);
    EXPECT_FALSE(rating->m_submitBtn->gameObject()->activeSelf()) << "nothing to submit before a star";
    EXPECT_TRUE(rating->m_unableBtn->activeSelf());
    EXPECT_FALSE(rating->m_exitButton->gameObject()->activeSelf());
    // Called directly because the button is hidden: without a star, Submit itself must send
    // nothing.
    rating->Submit();
    EXPECT_TRUE(analytics.events.empty());
    // Stars count from 1 and buttons from 0, so three stars means button 2, after which images 0
    // to 2 are lit.
    Tap(Centre(*rating->m_starButtons[size_t(stars - 1)].get()));
    EXPECT_EQ(rating->m_starCount, stars);
    for (int k = 0; k < 5; ++k) EXPECT_EQ(rating->m_starImages[size_t(k)]->activeSelf(), k < stars);
    Tap(Centre(*rating->m_submitBtn.get()));
    ASSERT_EQ(analytics.events.size(), 1u);
    EXPECT_NE(analytics.events[0].dump().find("Rating:" + std::to_string(stars)), std::string::npos);
    // A low rating keeps the popup open with its thanks and now offers the exit button. A high one
    // closes it and opens a single link.
    if (stars < 4) {
      EXPECT_TRUE(ui().IsPopupOpen(PopupType::Rating));
      EXPECT_TRUE(rating->m_tkObject->activeSelf());
      EXPECT_TRUE(rating->m_exitButton->gameObject()->activeSelf());
      EXPECT_TRUE(env.env().links->opened.empty());
    } else {
      EXPECT_FALSE(ui().IsPopupOpen(PopupType::Rating));
      ASSERT_EQ(env.env().links->opened.size(), 1u);
      EXPECT_NE(env.env().links->opened[0].find("id="), std::string::npos);
    }
  }
}

// Each row must show both the hired and the permanent mark, with no timer and no fired mark.
TEST_F(UIManagerTest, StaffRowsShowEveryKindHiredForGood) {
  ui().SetPopup(PopupType::Employment, {}, true);
  auto* employment = ui().GetPopup<UIPopup_Employment>();
  ASSERT_EQ(employment->m_uiitem_partTimes.size(), 3u);
  for (auto& row : employment->m_uiitem_partTimes) {
    EXPECT_TRUE(row->m_hiredObject->activeSelf());
    EXPECT_TRUE(row->m_permanent->activeSelf());
    EXPECT_FALSE(row->m_firedObject->activeSelf());
    EXPECT_FALSE(row->m_hiredTimer->activeSelf());
  }
}

TEST_F(UIManagerTest, TravelButtonFollowsTheSavedFlag) {
  ui().SetUI(GameStep::InGame);
  UIInGame* in = UIInGame::instance();
  EXPECT_FALSE(in->StageSelectBtn()->gameObject()->activeSelf());
  UserDataManager::instance()->SetTravel(true);
  // Saving the flag is not enough for this button: SetTravelBtn reads it again and shows or hides
  // the button.
  in->SetTravelBtn();
  EXPECT_TRUE(in->StageSelectBtn()->gameObject()->activeSelf());
  Tap(Centre(*in->StageSelectBtn()));
  EXPECT_TRUE(ui().IsPopupOpen(PopupType::StageSelect));
}

TEST_F(UIManagerTest, ATouchOnAButtonClicksOnceAndNeverReachesTheWorld) {
  ui().SetUI(GameStep::InGame);
  int downs = 0;
  // Counts the touches that get past the UI to the world's input.
  InputManager::instance()->AddListener(Touch::Down, 7, [&downs](glm::vec2) { ++downs; });
  eng::UIButton* option = UIInGame::instance()->OptionBtn();
  int clicks = 0;
  // The existing handler is copied before it is replaced and then called from the new one. The
  // button therefore still opens its popup while the clicks are counted.
  auto wired = option->onClick;
  option->onClick = [&clicks, wired] {
    ++clicks;
    wired();
  };
  glm::vec2 p = Centre(*option);
  Feed(eng::TouchPhase::Began, p);
  Step();
  Feed(eng::TouchPhase::Stationary, p);
  Step();
  EXPECT_EQ(clicks, 0) << "a button clicks when the finger lifts";
  Feed(eng::TouchPhase::Ended, p);
  Step();
  // A further frame with no touch, which would show a click repeated after the release.
  Step();
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(downs, 0);
  EXPECT_TRUE(ui().IsPopupOpen(PopupType::Option));

  // The open popup's dim panel shields the HUD and the world.
  Tap(p);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(downs, 0);

  // The popup has to go first, as its panel takes every touch. The point tapped next lies clear of
  // the HUD's buttons.
  ui().ClosePopup();
  Tap({640, 200});
  EXPECT_EQ(downs, 1) << "a touch on the open world does reach it";
}

TEST_F(UIManagerTest, ATouchThatLeavesTheButtonDoesNotClick) {
  ui().SetUI(GameStep::InGame);
  eng::UIButton* option = UIInGame::instance()->OptionBtn();
  glm::vec2 p = Centre(*option);
  Feed(eng::TouchPhase::Began, p);
  Step();
  // The finger goes down on the button but lifts 300 pixels away on both axes. A click needs both
  // ends of the touch on the button, so no popup may open.
  Feed(eng::TouchPhase::Ended, p + glm::vec2(-300, -300));
  Step();
  EXPECT_EQ(ui().TopPopup(), PopupType::None);
}

}  // namespace
