#pragma once
// Opens the UI roots by game phase and the popups by kind.
#include <any>
#include <functional>
#include <vector>

#include "game/core/component_singleton.h"
#include "game/core/game_types.h"

class Joystick;

enum class PopupType : int32_t { None = -1, StageSelect = 0, Option = 1, Employment = 2, Rating = 3, Escape = 4 };

class UIManager : public game::ComponentSingleton<UIManager> {
 public:
  void SetUI(GameStep step);
  // Opens a popup with its parameters (for StageSelect: a std::function<void(int32_t)>).
  void SetPopup(PopupType type, std::vector<std::any> parameters = {});
  void ClosePopup();

  // The HUD's stick; found in the scene when first asked for.
  Joystick* joystick();

  GameStep currentRoot = GameStep::Loading;
  PopupType currentPopup = PopupType::None;
  std::vector<std::any> popupParameters;

 private:
  eng::Ref<Joystick> m_joystick;
};
