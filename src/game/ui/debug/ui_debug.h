#pragma once
// The developer panel: shown while the developer mode is on, with buttons to add money, finish
// the current level, step the A/B group, speed the game up, hide the HUD for screenshots,
// switch world drawing, shadows and adverts, and read the captured log.
//
// The panel holds the state of its buttons (label, shown, colour) and runs their actions; the
// window draws it (Dear ImGui) and reports presses through Press. Headless nobody draws it and
// tests press the buttons directly.
#include <array>
#include <string>
#include <string_view>

#include <glm/glm.hpp>

#include "engine/core/log.h"
#include "game/core/component_singleton.h"
#include "game/ui/debug/button_type.h"
#include "game/ui/debug/debug_log_capture.h"

namespace game {

struct DebugButton {
  bool present = false;  // the slot holds a button (some indices are unused)
  bool shown = true;
  std::string label;
  bool labelShown = true;
  glm::vec4 color{1.0f};
};

struct DebugText {
  std::string text;
  glm::vec4 color{1.0f};
};

// JSON fields: "abTestOn" (the A/B step button may change the group).
class UIDebug : public game::ComponentSingleton<UIDebug> {
 public:
  static constexpr int32_t kMoneyGift = 10000;
  static constexpr int kMaxTimeScale = 3;

  void Read(eng::FieldReader& reader) override;
  // Hidden from the start unless the developer mode is already on: the UI (and with it the
  // panel) is made during the loading screen, and Initialize decides once it has loaded.
  void Awake() override;
  void OnDestroy() override;

  // From UIManager.Load: takes the camera's mask, shows the HUD, fills in every button.
  void Initialize();
  // The panel shows exactly while the developer mode is on.
  void Show();
  // Runs the action of a button.
  void Press(ButtonType type);
  void OnLogMessageReceived(std::string_view logString, std::string_view stackTrace, eng::LogLevel type);

  bool UIOnOff() const { return m_uiOnOff; }
  bool Visible() const;
  const DebugButton& Button(ButtonType type) const { return buttons[size_t(type)]; }
  const std::string& debugLog() const { return m_capture.DebugLog(); }
  const std::string& errorLog() const { return m_capture.ErrorLog(); }
  bool LogSubscribed() const { return m_capture.Subscribed(); }

  std::array<DebugButton, kButtonTypeSlots> buttons;
  bool debugPopup = false;
  DebugText debugText;
  bool abTestOn = false;
  bool cameraOn = true;
  int32_t cullingMask = -1;
  bool lightOn = true;
  bool debug = false;
  bool debugLogView = true;

 private:
  void SetUIOnOff();
  void AddMoney();
  void ToggleOverlay(ButtonType type);
  void ToggleAds();
  void StepABTest();
  void NextStep();
  void StepTimeScale();
  void ToggleCamera();
  void ToggleLight();
  void ToggleCapture();
  void ShowLog(bool messages);
  void RefreshLabels();
  void RefreshLogText();
  DebugButton& At(ButtonType type) { return buttons[size_t(type)]; }

  DebugLogCapture m_capture;
  bool m_uiOnOff = true;
};

}  // namespace game
