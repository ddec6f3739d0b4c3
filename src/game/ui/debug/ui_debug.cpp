/*
 * Runs the developer panel. Press turns a button type into one action, which flips a flag or calls
 * a game manager, and actions that change a caption rebuild the labels afterwards. Log lines take
 * another path: the log listener calls OnLogMessageReceived, which stores the line in m_capture
 * and copies the chosen text to debugText. Whether the panel is active follows the game manager's
 * Develop flag. Initialize has to run first, as it fills the button slots and saves the camera
 * mask that later presses use.
 */
#include "game/ui/debug/ui_debug.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/templates/field_reader.h"
#include "engine/ui/ui_button.h"
#include "engine/visual/visual_components.h"
#include "game/core/camera_follow.h"
#include "game/core/game_manager.h"
#include "game/core/game_types.h"
#include "game/core/stage.h"
#include "game/save/user_data_manager.h"
#include "game/services/ad_manager.h"
#include "game/ui/debug/fps_display.h"
#include "game/ui/hud/joystick.h"
#include "game/ui/hud/time_display.h"
#include "game/ui/hud/ui_global.h"
#include "game/ui/hud/ui_in_game.h"
#include "game/ui/hud/ui_pay_controller.h"
#include "game/ui/indicators/ui_follow.h"
#include "game/ui/indicators/ui_indicator_controller.h"
#include "game/ui/ui_manager.h"

namespace game {

namespace {
const glm::vec4 kWhite{1, 1, 1, 1};
const glm::vec4 kRed{1, 0.25f, 0.25f, 1};
const glm::vec4 kBlack{0, 0, 0, 1};
// Nearly invisible but still there to press: the way back from a HUD-less screenshot.
const glm::vec4 kGhost{1, 1, 1, 0.01f};

// Ignores null, so callers can pass HUD parts without checking each one.
void ShowObject(eng::Component* c, bool on) {
  if (c) c->gameObject()->SetActive(on);
}

// Overlays live on the game manager's object, off until the panel switches them on.
template <class T>
T* Overlay() {
  GameManager* gm = GameManager::instance();
  if (!gm) return nullptr;
  T* overlay = gm->gameObject()->GetComponent<T>();
  // An overlay found on the object is reused, so running Initialize again does not add a second
  // one.
  if (!overlay) {
    overlay = gm->gameObject()->AddComponent<T>();
    overlay->SetEnabled(false);
  }
  return overlay;
}
}  // namespace

void UIDebug::Read(eng::FieldReader& r) { r.Field("abTestOn", abTestOn); }

void UIDebug::Awake() {
  ComponentSingleton::Awake();
  const GameManager* gm = GameManager::existing();
  // Without a game manager the panel starts hidden.
  gameObject()->SetActive(gm && gm->Develop);
}

void UIDebug::OnDestroy() {
  // The game is going away for good: stop listening so no line is captured into a dead panel.
  m_capture.Unsubscribe();
  // OnLogMessageReceived drops lines while this is false.
  debug = false;
}

void UIDebug::Initialize() {
  // Has to be read while the camera still draws: ToggleCamera writes 0 into the camera's mask and
  // later restores this value.
  if (CameraFollow* cam = CameraFollow::existing()) cullingMask = cam->cullingMask;
  m_uiOnOff = true;
  // Goes by the name table, so the slots of the gap numbers are not touched.
  for (const auto& entry : kButtonTypeNames) {
    DebugButton& b = At(entry.value);
    b.present = true;
    b.shown = true;
    b.labelShown = true;
    b.color = kWhite;
  }
  At(ButtonType::uiOnOff).color = kBlack;
  // Creates both overlays ahead of the first press, which then just flips their enabled state.
  Overlay<FPSDisplay>();
  Overlay<TimeDisplay>();
  RefreshLabels();
  RefreshLogText();
  Show();
}

bool UIDebug::Visible() const { return gameObject()->activeInHierarchy(); }

void UIDebug::Show() {
  GameManager* gm = GameManager::instance();
  gameObject()->SetActive(gm->Develop);
  // The travel button depends on developer mode as well, so it is updated whenever the flag may
  // have changed.
  if (UIInGame* in = UIInGame::existing()) in->SetTravelBtn();
}

void UIDebug::Press(ButtonType type) {
  switch (type) {
    case ButtonType::close: {
      GameManager* gm = GameManager::instance();
      // Flipped rather than cleared, so the same press brings the panel back when the flag is off.
      gm->Develop = !gm->Develop;
      Show();
      break;
    }
    case ButtonType::uiOnOff: SetUIOnOff(); break;
    case ButtonType::money: AddMoney(); break;
    case ButtonType::fps:
    case ButtonType::time: ToggleOverlay(type); break;
    case ButtonType::ads: ToggleAds(); break;
    case ButtonType::Mediation:
      eng::log::Info("Mediation debugger: there is no ad mediation service on this platform");
      break;
    case ButtonType::ABTest: StepABTest(); break;
    case ButtonType::NextStep: NextStep(); break;
    case ButtonType::TimeScale: StepTimeScale(); break;
    case ButtonType::Camera: ToggleCamera(); break;
    case ButtonType::Light: ToggleLight(); break;
    case ButtonType::DebugOnOff: ToggleCapture(); break;
    case ButtonType::DebugOn: debugPopup = true; break;
    case ButtonType::DebugExit: debugPopup = false; break;
    case ButtonType::DebugLog: ShowLog(true); break;
    case ButtonType::ErrorLog: ShowLog(false); break;
  }
}

void UIDebug::SetUIOnOff() {
  m_uiOnOff = !m_uiOnOff;
  const bool on = m_uiOnOff;
  // The stick's object stays active; just its visual scale goes to 0.
  if (UIManager* ui = UIManager::existing())
    if (Joystick* stick = ui->joystick()) stick->visualScale = on ? 1.0f : 0.0f;
  if (UIInGame* hud = UIInGame::existing()) {
    ShowObject(hud->UIInteraction_(), on);
    ShowObject(hud->PayController(), on);
    ShowObject(hud->IndicatorController(), on);
    ShowObject(hud->OptionBtn(), on);
    // The staff button is HUD too; a screenshot without it is the point of the switch.
    ShowObject(hud->m_employmentBtn.get(), on);
    // Back on, the stage-select button follows its own rule (travel unlocked or developer mode).
    if (on) hud->SetTravelBtn();
    else ShowObject(hud->StageSelectBtn(), false);
  }
  // The counter returns only during the InGame step. Switching the UI on in another step leaves it
  // hidden.
  if (UIGlobal* money = UIGlobal::existing())
    money->SetVisible(on && GameManager::instance()->GameStep == GameStep::InGame);
  DebugButton& self = At(ButtonType::uiOnOff);
  self.color = on ? kBlack : kGhost;
  self.labelShown = on;
  // This button is skipped because hiding it would leave nothing on the panel to bring the others
  // back.
  for (const auto& entry : kButtonTypeNames)
    if (entry.value != ButtonType::uiOnOff) At(entry.value).shown = on;
}

void UIDebug::AddMoney() {
  // The save is changed first, so that the counter is refreshed with the new sum in place.
  UserDataManager::instance()->AddMoney(kMoneyGift);
  UIGlobal::instance()->RefreshGold(false);
}

void UIDebug::ToggleOverlay(ButtonType type) {
  // The casts give both branches one common type, which the conditional operator needs.
  eng::Component* overlay = type == ButtonType::fps ? static_cast<eng::Component*>(Overlay<FPSDisplay>())
                                                    : static_cast<eng::Component*>(Overlay<TimeDisplay>());
  if (overlay) overlay->SetEnabled(!overlay->enabled());
}

void UIDebug::ToggleAds() {
  AdManager* ads = AdManager::instance();
  ads->NoAds = !ads->NoAds;
  RefreshLabels();
}

void UIDebug::StepABTest() {
  if (abTestOn) {
    GameManager* gm = GameManager::instance();
    // Moves to the next group and wraps: the press after Mode::D goes back to Mode::Default. The
    // running mode and the save are both written, and the label is read from the save.
    int next = int(gm->Mode) + 1;
    if (next > int(Mode::D)) next = int(Mode::Default);
    gm->Mode = Mode(next);
    UserDataManager::instance()->SetABTest(next);
  }
  RefreshLabels();
}

void UIDebug::NextStep() {
  if (Stage* stage = GameManager::instance()->CurrentStage.get()) stage->NextStepForEditor();
}

void UIDebug::StepTimeScale() {
  eng::Time& t = scene().time();
  // Whole steps with a wrap: at kMaxTimeScale one more press exceeds the limit and the speed
  // returns to 1.
  t.timeScale += 1;
  if (t.timeScale > float(kMaxTimeScale)) t.timeScale = 1;
  RefreshLabels();
}

void UIDebug::ToggleCamera() {
  cameraOn = !cameraOn;
  // A mask of 0 selects no layer, so nothing is drawn while the camera component itself stays as
  // it is.
  if (CameraFollow* cam = CameraFollow::existing()) cam->cullingMask = cameraOn ? cullingMask : 0;
  RefreshLabels();
}

void UIDebug::ToggleLight() {
  lightOn = !lightOn;
  if (Stage* stage = GameManager::instance()->CurrentStage.get()) {
    // The first sprite under the player is the counterpart of the mesh shadows: it is shown while
    // they are off and hidden while they are on. The search includes inactive objects, so a hidden
    // sprite is found again.
    if (eng::Transform* player = stage->PlayerTransform())
      if (auto* blob = player->gameObject()->GetComponentInChildren<eng::SpriteRenderer>(true))
        blob->gameObject()->SetActive(!lightOn);
    for (eng::ShapeRenderer* mesh : stage->gameObject()->GetComponentsInChildren<eng::ShapeRenderer>(true))
      mesh->castShadows = lightOn;
  }
  RefreshLabels();
}

void UIDebug::ToggleCapture() {
  debug = !debug;
  // Runs for both directions; switching on then subscribes afresh.
  m_capture.Unsubscribe();
  if (debug) {
    // The listener holds a reference it checks on each line instead of a bare this, so a line
    // logged after the panel is destroyed is ignored.
    eng::Ref<UIDebug> self(this);
    m_capture.Subscribe([self](eng::LogLevel level, std::string_view text) {
      if (UIDebug* panel = self.get()) panel->OnLogMessageReceived(text, {}, level);
    });
  }
  RefreshLabels();
}

void UIDebug::OnLogMessageReceived(std::string_view logString, std::string_view stackTrace, eng::LogLevel type) {
  if (!debug) return;
  m_capture.Receive(logString, stackTrace, type);
  RefreshLogText();
}

// True selects the plain lines, false the errors. Both texts keep filling whichever one is shown.
void UIDebug::ShowLog(bool messages) {
  debugLogView = messages;
  RefreshLogText();
}

void UIDebug::RefreshLogText() {
  debugText.text = debugLogView ? m_capture.DebugLog() : m_capture.ErrorLog();
  debugText.color = debugLogView ? kWhite : kRed;
}

// Rewrites all labels from the current state, so an action needs just this one call whatever it
// changed.
void UIDebug::RefreshLabels() {
  At(ButtonType::close).label = "Close";
  At(ButtonType::uiOnOff).label = "UI";
  At(ButtonType::money).label = fmt::format("+{}", kMoneyGift);
  At(ButtonType::fps).label = "FPS";
  At(ButtonType::time).label = "Time";
  At(ButtonType::ads).label = AdManager::instance()->NoAds ? "NoAds" : "Ads";
  At(ButtonType::Mediation).label = "Mediation";
  At(ButtonType::ABTest).label = ModeName(Mode(UserDataManager::instance()->ABTest()));
  At(ButtonType::NextStep).label = "NextStep";
  // Rounded to a whole number for display; the scale itself is not changed.
  At(ButtonType::TimeScale).label = fmt::format("TimeScale:{}", int(std::lround(scene().time().timeScale)));
  At(ButtonType::Camera).label = cameraOn ? "CameraOn" : "CameraOff";
  At(ButtonType::Light).label = lightOn ? "ShadowOn" : "ShadowOff";
  At(ButtonType::DebugOnOff).label = debug ? "DebugOn" : "DebugOff";
  At(ButtonType::DebugOn).label = "Log";
  At(ButtonType::DebugLog).label = "Messages";
  At(ButtonType::ErrorLog).label = "Errors";
  At(ButtonType::DebugExit).label = "Exit";
}

}  // namespace game
