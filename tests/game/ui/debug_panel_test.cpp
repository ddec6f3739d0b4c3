/*
 * Presses the developer panel's buttons on a stage with two priced steps and checks what each
 * press does to the game, the save and the button's label. The fixture's SetUp builds the money
 * label, loads the stage and then the UI, and only afterwards takes the panel, so the tests start
 * from a loaded game. Most tests call Press and read the state back at once; those that depend on
 * time step the scene first. The log trimming is tested at the end without any stage, by calling
 * Append on plain strings.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/log.h"
#include "engine/ui/ui_elements.h"
#include "engine/visual/visual_components.h"
#include "game/core/camera_follow.h"
#include "game/core/stage_fixture.h"
#include "game/services/ad_manager.h"
#include "game/stations/pay_to_open.h"
#include "game/ui/debug/debug_inspector.h"
#include "game/ui/debug/debug_log_capture.h"
#include "game/ui/debug/fps_display.h"
#include "game/ui/debug/ui_debug.h"
#include "game/ui/hud/joystick.h"
#include "game/ui/hud/time_display.h"
#include "game/ui/hud/ui_global.h"
#include "game/ui/hud/ui_in_game.h"
#include "game/ui/hud/ui_pay_controller.h"
#include "engine/ui/ui_button.h"

using namespace game;
using nlohmann::json;
using namespace stagejson;

namespace {

// Two dish washers sold by zones A (level 1) and B (level 2); the player stands far away.
json TwoStepStage() {
  // Positions are set by index below: 0 is the player, 3 and 4 are the zones.
  json children = json::array({
      PlayerNode(),
      Node("WasherA", {{{"type", "ObjectInteractionDishWasher"}, {"m_no", 1}, {"m_dishWasherUpgradeLv", 1}}}),
      Node("WasherB", {{{"type", "ObjectInteractionDishWasher"}, {"m_no", 2}, {"m_dishWasherUpgradeLv", 2}}}),
      Zone("ZoneA", 1, "WasherA"),
      Zone("ZoneB", 2, "WasherB"),
  });
  // At (30, 30) he is about 42 units from ZoneA, so he does not stand in a zone and pay while a
  // test steps the scene.
  children[0]["position"] = {30, 0, 30};
  children[4]["position"] = {10, 0, 0};
  // The zones and washers are listed by name, and each zone has the number of the washer it opens.
  json stage = {{"type", "Stage"},
                {"playerController", "Player"},
                {"payToOpenList", {"ZoneA", "ZoneB"}},
                {"interactionList", {"WasherA", "WasherB"}}};
  return Node("PanelStage", {stage}, children);
}

// SetUp must finish before a test body runs. A failed ASSERT in it ends the test there, so the
// bodies use the panel and the stage without checking them.
class DebugPanelTest : public StageFixture {
 protected:
  void SetUp() override {
    eng::GameObject* layer = scene.CreateObject("Money");
    // The money label is made by hand and given to UIGlobal before the UI loads, so the money test
    // has a counter to watch.
    label = scene.CreateObject("Text", &layer->transform())->AddComponent<eng::UILabel>();
    UIGlobal* global = layer->AddComponent<UIGlobal>();
    global->m_goldText = label;
    // Stage 1 has two levels, each selling one washer: 100 at level 1 and 300 at level 2.
    UseProgress({{1, 1, {}, {{"DishWasher_01", 100}}}, {1, 2, {}, {{"DishWasher_02", 300}}}});
    stage = LoadStage(TwoStepStage());
    bool done = false;
    // The callback has to come before Load returns, as the flag is read on the very next line and
    // no frame is stepped in between.
    UIManager::instance()->Load([&done] { done = true; });
    ASSERT_TRUE(done);
    panel = UIDebug::instance();
    ASSERT_NE(panel, nullptr);
  }
  // Inside the class this name hides the JSON builder Zone used for the stage above. The name must
  // exist in the stage, because the result of Find is used unchecked.
  PayToOpen* Zone(const char* name) {
    return stage->gameObject()->transform().Find(name)->gameObject()->GetComponent<PayToOpen>();
  }

  eng::UILabel* label = nullptr;
  Stage* stage = nullptr;
  UIDebug* panel = nullptr;
};

TEST_F(DebugPanelTest, PanelShowsExactlyInDeveloperModeAndCloseSwitchesIt) {
  EXPECT_FALSE(panel->Visible()) << "never up in normal play";
  // The same button opens and closes: it flips the developer mode, and the panel's visibility
  // follows.
  panel->Press(ButtonType::close);
  EXPECT_TRUE(GameManager::instance()->Develop);
  EXPECT_TRUE(panel->Visible());
  panel->Press(ButtonType::close);
  EXPECT_FALSE(GameManager::instance()->Develop);
  EXPECT_FALSE(panel->Visible());
}

TEST_F(DebugPanelTest, TimeScaleStepsTwoThreeOneAndSaysSo) {
  // Starting from 1, the presses go to 2 and 3 and then wrap round to 1. The scene's own time
  // scale is checked along with the label, so a label that changes alone would fail.
  const std::pair<float, const char*> expected[] = {{2, "TimeScale:2"}, {3, "TimeScale:3"}, {1, "TimeScale:1"}};
  EXPECT_EQ(panel->Button(ButtonType::TimeScale).label, "TimeScale:1");
  for (const auto& [scale, text] : expected) {
    panel->Press(ButtonType::TimeScale);
    EXPECT_FLOAT_EQ(scene.time().timeScale, scale);
    EXPECT_EQ(panel->Button(ButtonType::TimeScale).label, text);
  }
}

TEST_F(DebugPanelTest, ABTestOffOnlyShowsTheSavedGroup) {
  // Save and manager are both set to B, so any step to another group would show in one of them.
  UserDataManager::instance()->SetABTest(int(Mode::B));
  GameManager::instance()->Mode = Mode::B;
  panel->abTestOn = false;
  panel->Press(ButtonType::ABTest);
  EXPECT_EQ(GameManager::instance()->Mode, Mode::B);
  EXPECT_EQ(UserDataManager::instance()->ABTest(), int(Mode::B));
  EXPECT_EQ(panel->Button(ButtonType::ABTest).label, "B");
}

TEST_F(DebugPanelTest, ABTestOnStepsThroughEveryGroupAndSavesEach) {
  panel->abTestOn = true;
  // Default comes after D and closes the round. The save is compared after each press, not only at
  // the end.
  const Mode order[] = {Mode::A, Mode::B, Mode::C, Mode::D, Mode::Default};
  for (Mode m : order) {
    panel->Press(ButtonType::ABTest);
    EXPECT_EQ(GameManager::instance()->Mode, m);
    EXPECT_EQ(UserDataManager::instance()->ABTest(), int(m));
    EXPECT_EQ(panel->Button(ButtonType::ABTest).label, ModeName(m));
  }
}

TEST_F(DebugPanelTest, MoneyAddsTenThousandAndTheCounterCountsUp) {
  UserDataManager::instance()->SetMoney(250);
  // Brings the counter up to the 250 first, so the counting seen after the press is due to the
  // added money.
  UIGlobal::instance()->RefreshGold(true);
  panel->Press(ButtonType::money);
  EXPECT_EQ(UserDataManager::instance()->Money(), 10250);
  EXPECT_TRUE(UIGlobal::instance()->counting()) << "counts up rather than jumping";
  StepSeconds(0.5f);
  EXPECT_FALSE(UIGlobal::instance()->counting());
  EXPECT_EQ(UIGlobal::instance()->curMoney(), 10250);
}

TEST_F(DebugPanelTest, NextStepOpensTheLevelsZonesFreeAndMovesOneLevel) {
  // Less than ZoneA's price of 100, so the zone could not have been opened by paying.
  UserDataManager::instance()->SetMoney(40);
  StepSeconds(2.5f);  // the step is armed 2 s after load
  ASSERT_EQ(stage->StageLv, 1);
  panel->Press(ButtonType::NextStep);
  EXPECT_TRUE(Zone("ZoneA")->InteractionOpen());
  EXPECT_TRUE(UserDataManager::instance()->IsOpenInteraction(1));
  EXPECT_EQ(UserDataManager::instance()->Money(), 40) << "nothing charged";
  EXPECT_EQ(stage->StageLv, 2);
  EXPECT_FALSE(Zone("ZoneB")->InteractionOpen()) << "one press, one level";
}

// Two presses finish levels 1 and 2 and leave the stage at 3, one past the last level. That is the
// resting state, and further presses must leave both the stage and the save there.
TEST_F(DebugPanelTest, NextStepAtTheLastLevelFinishesItAndThenStops) {
  StepSeconds(2.5f);
  panel->Press(ButtonType::NextStep);
  panel->Press(ButtonType::NextStep);
  EXPECT_TRUE(Zone("ZoneB")->InteractionOpen());
  EXPECT_EQ(stage->StageLv, 3) << "the last step is finished";
  panel->Press(ButtonType::NextStep);
  panel->Press(ButtonType::NextStep);
  EXPECT_EQ(stage->StageLv, 3) << "nothing past the progress table";
  EXPECT_EQ(UserDataManager::instance()->StageLv(), 3);
}

TEST_F(DebugPanelTest, AdsCameraAndShadowSwitchesFlipTheirStateAndLabels) {
  panel->Press(ButtonType::ads);
  EXPECT_TRUE(AdManager::instance()->NoAds);
  EXPECT_EQ(panel->Button(ButtonType::ads).label, "NoAds");
  panel->Press(ButtonType::ads);
  EXPECT_FALSE(AdManager::instance()->NoAds);
  EXPECT_EQ(panel->Button(ButtonType::ads).label, "Ads");

  CameraFollow* cam = CameraFollow::instance();
  // A value that is neither nothing nor everything, so that a plain reset on the way back would be
  // noticed.
  cam->cullingMask = 5;
  // Has to run after the mask is set and before the press; otherwise the panel would give back an
  // older one.
  panel->Initialize();  // takes the camera's mask as it is now
  panel->Press(ButtonType::Camera);
  EXPECT_EQ(cam->cullingMask, 0);
  EXPECT_EQ(panel->Button(ButtonType::Camera).label, "CameraOff");
  panel->Press(ButtonType::Camera);
  EXPECT_EQ(cam->cullingMask, 5) << "the mask it had, not everything";

  // Despite its name this is the player's object. The sprite added beneath it is the blob, and it
  // starts inactive so that the press has something to switch on.
  auto* blob = stage->PlayerTransform()->gameObject();
  eng::GameObject* blobObject = scene.CreateObject("Blob", &blob->transform());
  blobObject->AddComponent<eng::SpriteRenderer>();
  blobObject->SetActive(false);
  // Asks for inactive children too, so that hidden pieces are checked as well. The list must not
  // be empty, or the loops below would pass without testing anything.
  auto meshes = stage->gameObject()->GetComponentsInChildren<eng::ShapeRenderer>(true);
  ASSERT_FALSE(meshes.empty());
  panel->Press(ButtonType::Light);
  EXPECT_EQ(panel->Button(ButtonType::Light).label, "ShadowOff");
  EXPECT_TRUE(blobObject->activeSelf()) << "the blob stands in for the shadows";
  for (auto* m : meshes) EXPECT_FALSE(m->castShadows);
  panel->Press(ButtonType::Light);
  EXPECT_FALSE(blobObject->activeSelf());
  for (auto* m : meshes) EXPECT_TRUE(m->castShadows);
}

// One press hides the HUD and a second brings it back, so each part is checked in both states. The
// button itself has to stay pressable while nearly invisible, as it is the way back.
TEST_F(DebugPanelTest, HudOffHidesTheHudAndEveryOtherButtonAndLeavesAGhostToComeBack) {
  panel->Press(ButtonType::uiOnOff);
  EXPECT_FALSE(panel->UIOnOff());
  // The reference is read before the second press; afterwards the button is asked for again.
  const DebugButton& self = panel->Button(ButtonType::uiOnOff);
  EXPECT_FALSE(self.labelShown);
  EXPECT_LT(self.color.a, 0.05f);
  EXPECT_TRUE(self.shown);
  EXPECT_FALSE(panel->Button(ButtonType::money).shown);
  EXPECT_FALSE(panel->Button(ButtonType::NextStep).shown);
  // The stick may be absent in a UI without a screen, so its check is skipped then.
  if (Joystick* stick = UIManager::instance()->joystick()) {
    EXPECT_EQ(stick->visualScale, 0.0f);
  }
  UIInGame* hud = UIInGame::existing();
  ASSERT_NE(hud, nullptr);
  // Hidden objects can still be reached through the HUD, which lets the same pointers serve for
  // the check after the return.
  eng::GameObject* option = hud->OptionBtn()->gameObject();
  eng::GameObject* staff = hud->m_employmentBtn->gameObject();
  eng::GameObject* prices = hud->PayController()->gameObject();
  EXPECT_FALSE(option->activeSelf());
  EXPECT_FALSE(staff->activeSelf());
  EXPECT_FALSE(prices->activeSelf());
  EXPECT_FALSE(hud->StageSelectBtn()->gameObject()->activeSelf());
  panel->Press(ButtonType::uiOnOff);
  EXPECT_TRUE(panel->UIOnOff());
  EXPECT_TRUE(panel->Button(ButtonType::money).shown);
  EXPECT_EQ(panel->Button(ButtonType::uiOnOff).color, glm::vec4(0, 0, 0, 1));
  EXPECT_TRUE(option->activeSelf());
  EXPECT_TRUE(staff->activeSelf());
  EXPECT_TRUE(prices->activeSelf());
  // Coming back must not simply switch everything on; this button also depends on travel being
  // open.
  EXPECT_FALSE(hud->StageSelectBtn()->gameObject()->activeSelf()) << "travel is still locked";
}

TEST_F(DebugPanelTest, OverlaysSwitchOnTheGameManagerAndReadAsDrawn) {
  FPSDisplay* fps = GameManager::instance()->gameObject()->GetComponent<FPSDisplay>();
  TimeDisplay* time = GameManager::instance()->gameObject()->GetComponent<TimeDisplay>();
  ASSERT_TRUE(fps && time);
  EXPECT_FALSE(fps->enabled());
  EXPECT_FALSE(time->enabled());
  panel->Press(ButtonType::fps);
  panel->Press(ButtonType::time);
  EXPECT_TRUE(fps->enabled());
  EXPECT_TRUE(time->enabled());
  // Four seconds of even frames, so that the smoothed value settles at 1/50 = 0.02 s, which reads
  // as 20 ms and 50 frames a second.
  for (int i = 0; i < 200; ++i) scene.Step(1.0f / 50.0f);
  EXPECT_NEAR(fps->deltaTime, 0.02f, 1e-4f) << "smoothed towards the frame time";
  EXPECT_EQ(fps->Text(), "20.0 ms (50 fps)");
  ScreenLabel l = fps->Label({1280, 720});
  EXPECT_EQ(l.fontSize, 14.0f);
  EXPECT_EQ(l.rect, glm::vec4(0, 0, 1280, 14));
  // Begins at 14, where the fps line ends, so the two overlays do not cover each other.
  EXPECT_EQ(time->Label({1280, 720}).rect, glm::vec4(0, 14, 1280, 28));
  // 3723.9 is 3600 + 120 + 3.9 seconds, so one hour, two minutes and three seconds; the fraction
  // is cut off, not rounded up.
  EXPECT_EQ(TimeDisplay::Text(3723.9), "01:02:03");
  panel->Press(ButtonType::fps);
  EXPECT_FALSE(fps->enabled());
}

TEST_F(DebugPanelTest, LogCaptureSubscribesOnceAndStopsWhenThePanelGoes) {
  // The log may already have listeners, so the test compares with this count and not with zero.
  const size_t before = eng::log::ListenerCount();
  // Each round switches the capture on and off again. A subscription left behind would add up over
  // the rounds and show in the count.
  for (int i = 0; i < 3; ++i) {
    panel->Press(ButtonType::DebugOnOff);
    panel->Press(ButtonType::DebugOnOff);
  }
  EXPECT_EQ(eng::log::ListenerCount(), before);
  panel->Press(ButtonType::DebugOnOff);
  EXPECT_EQ(panel->Button(ButtonType::DebugOnOff).label, "DebugOn");
  EXPECT_EQ(eng::log::ListenerCount(), before + 1);
  eng::log::Info("plain line");
  eng::log::Error("broken line");
  // The two lines go to separate texts: the error is missing here and stands alone in the error
  // log, with its own ending. A second subscription would have written each line twice.
  EXPECT_EQ(panel->debugLog(), "plain line\n") << "heard once";
  EXPECT_EQ(panel->errorLog(), "broken line |||| \n");
  EXPECT_EQ(panel->debugText.text, "plain line\n");
  // Both logs share one text on the panel, and this button switches which of them it shows,
  // together with its colour.
  panel->Press(ButtonType::ErrorLog);
  EXPECT_EQ(panel->debugText.text, "broken line |||| \n");
  EXPECT_EQ(panel->debugText.color, glm::vec4(1, 0.25f, 0.25f, 1));
  panel->Press(ButtonType::DebugOn);
  EXPECT_TRUE(panel->debugPopup);
  panel->Press(ButtonType::DebugExit);
  EXPECT_FALSE(panel->debugPopup);

  // Destroyed while the capture is still on, so the panel has to unsubscribe by itself. The
  // pointer must not be used from here on.
  scene.DestroyImmediate(panel->gameObject());
  EXPECT_EQ(eng::log::ListenerCount(), before) << "nothing listens once the panel is gone";
  eng::log::Info("after the panel");  // must not reach the destroyed panel
}

TEST_F(DebugPanelTest, MediationSaysThereIsNoServiceHere) {
  // Created just before the press, so the single line it holds comes from that press.
  eng::LogCapture log;
  panel->Press(ButtonType::Mediation);
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_NE(log.Lines()[0].text.find("no ad mediation service"), std::string::npos);
}

TEST_F(DebugPanelTest, InspectorShowsTheStepsZonesWithWhatIsLeft) {
  // Waits until the step is armed, as in the NextStep tests, so that its zones are there to be
  // listed.
  StepSeconds(2.5f);
  bool found = false;
  // One match in any section is enough, so the order and the headings of the sections are free to
  // change. Nothing has been paid yet, hence 100 of 100.
  for (const InspectorSection& s : InspectGame())
    for (const std::string& line : s.lines) found |= line.find("ZoneA #1: 100 of 100 left") != std::string::npos;
  EXPECT_TRUE(found);
}

TEST(DebugLogCapture, TrimsFromTheFrontToStayNearTenThousand) {
  struct Case {
    size_t length;
    size_t kept;
  };
  // Text is cut in blocks of 1000 once it is longer than 10000: one character too many costs a
  // whole block and leaves 9001, while 25000 loses fifteen blocks and ends exactly at 10000.
  const Case cases[] = {{10000, 10000}, {10001, 9001}, {25000, 10000}};
  for (const Case& c : cases) {
    std::string piece;
    // A running alphabet instead of one repeated letter, so a text of the right length taken from
    // the wrong place does not match.
    for (size_t i = 0; i < c.length; ++i) piece += char('a' + i % 26);
    std::string text;
    DebugLogCapture::Append(text, piece);
    EXPECT_EQ(text.size(), c.kept) << c.length;
    EXPECT_EQ(text, piece.substr(piece.size() - c.kept)) << "the newest part stays";
  }
}

TEST(DebugLogCapture, ACutNeverSplitsACharacter) {
  // The total is 999 + 3 + 9000 = 10002 bytes, just over the limit, so one block of 1000 has to
  // go. That cut would fall after the first byte of the character, so it moves on to byte 1002 and
  // only the 9000 letters b remain.
  std::string text(999, 'a');
  text += "\xE5\xAF\xBF";  // one three-byte character across the cut at 1000
  text += std::string(9000, 'b');
  std::string piece = text;
  text.clear();
  DebugLogCapture::Append(text, piece);
  EXPECT_EQ(text, std::string(9000, 'b'));
}

}  // namespace
