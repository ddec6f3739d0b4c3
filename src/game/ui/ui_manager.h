#pragma once
// Opens the UI roots by game phase and the popups by kind, and answers the device's back key.
//
// The screens come from the layout template `layout` (assets/ui/ui.json unless authored),
// instanced under the manager when a screen is first asked for (GameManager asks for the
// loading screen as it starts): roots and popups are found in it by their kinds. Load, the
// manager's link of the loading chain, wires them.
#include <any>
#include <functional>
#include <string>
#include <vector>

#include "game/core/component_singleton.h"
#include "game/core/game_types.h"
#include "game/ui/ui_root.h"

namespace game {

class Joystick;
class UIAdScreen;

class UIManager : public game::ComponentSingleton<UIManager> {
 public:
  void Read(eng::FieldReader& reader) override;
  void Load(std::function<void()> complete) override;
  void Update() override;

  // Shows the root of `step` and hides the others; the money layer shows only in game.
  void SetUI(GameStep step, const std::vector<std::any>& parameters = {});
  // Opens a popup with its parameters (for StageSelect: a std::function<void(int32_t)>, or an
  // empty std::any for none). `allOff` first hides every popup; None with allOff closes all.
  void SetPopup(PopupType type, std::vector<std::any> parameters = {}, bool allOff = true);
  void ClosePopup() { SetPopup(PopupType::None, {}, true); }

  // The first root (popup) of type T, or null.
  template <class T>
  T* GetUI() const {
    for (auto& r : m_uis)
      if (auto* t = dynamic_cast<T*>(r.get())) return t;
    return nullptr;
  }
  template <class T>
  T* GetPopup() const {
    for (auto& p : m_popups)
      if (auto* t = dynamic_cast<T*>(p.get())) return t;
    return nullptr;
  }
  UIPopup* Popup(PopupType type) const;
  bool IsPopupOpen(PopupType type) const;
  // The open popup of the highest kind, None when none is open.
  PopupType TopPopup() const;
  bool Loaded() const { return m_loaded; }

  // The HUD's stick; found in the scene when first asked for.
  Joystick* joystick();

  std::string layout = "ui/ui.json";
  GameStep currentRoot = GameStep::Loading;

 private:
  void EnsureLayout();
  void CollectScreens(eng::GameObject* root);
  UIRoot* Root(size_t i) const { return i < m_uis.size() ? dynamic_cast<UIRoot*>(m_uis[i].get()) : nullptr; }
  void OnBackKey();

  // Components that are UIRoots, indexed by GameStep.
  std::vector<eng::Ref<eng::Component>> m_uis;
  std::vector<eng::Ref<UIPopup>> m_popups;
  std::vector<std::any> m_rootParameters;
  eng::Ref<Joystick> m_joystick;
  bool m_loaded = false;
};

}  // namespace game
