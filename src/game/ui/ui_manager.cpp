#include "game/ui/ui_manager.h"

#include "engine/core/scene.h"
#include "game/ui/joystick.h"

void UIManager::SetUI(GameStep step) { currentRoot = step; }

void UIManager::SetPopup(PopupType type, std::vector<std::any> parameters) {
  currentPopup = type;
  popupParameters = std::move(parameters);
}

void UIManager::ClosePopup() {
  currentPopup = PopupType::None;
  popupParameters.clear();
}

Joystick* UIManager::joystick() {
  if (!m_joystick) m_joystick = scene().FindObjectOfType<Joystick>(true);
  return m_joystick.get();
}
