/*
 * Builds the UI layout on first need, sorts its screens into slots by kind, and switches between
 * them. SetUI and Load both go through EnsureLayout, so whichever comes first does the building.
 * Load then wires the screens and enters the current root again with the parameters kept from the
 * last SetUI. Popups have their own slots and can be open together, and the back key acts on the
 * highest open one.
 */
#include "game/ui/ui_manager.h"

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/templates/field_reader.h"
#include "engine/ui/ui_components.h"
#include "engine/ui/ui_raycast.h"
#include "game/core/game_env.h"
#include "game/ui/debug/ui_debug.h"
#include "game/ui/hud/joystick.h"
#include "game/ui/ui_components.h"
#include "game/ui/hud/ui_global.h"
#include "game/ui/popups/ui_popup_option.h"

namespace game {

void UIManager::Read(eng::FieldReader& r) { r.Field("layout", layout); }

void UIManager::EnsureLayout() {
  if (m_loaded) return;
  // Set before instancing, so a call that comes back in meanwhile returns at once; a layout that
  // throws is not tried again.
  m_loaded = true;
  eng::InstallUIRaycaster(scene());
  game::GameEnv& env = game::Env();
  eng::GameObject* root = nullptr;
  if (!layout.empty()) {
    try {
      root = env.templates->Instantiate(scene(), layout, &transform());
    } catch (const eng::TemplateError& e) {
      throw game::FatalError(std::string("UI layout failed to load: ") + e.what());
    }
  }
  // Without a template the screens are looked up under the manager's own object.
  CollectScreens(root ? root : gameObject());
  for (auto& p : m_popups)
    if (UIPopup* popup = p.get()) popup->gameObject()->SetActive(false);
}

void UIManager::Load(std::function<void()> complete) {
  EnsureLayout();
  for (size_t i = 0; i < m_uis.size(); ++i)
    if (UIRoot* ui = Root(i)) ui->Initialize();
  for (auto& p : m_popups)
    if (UIPopup* popup = p.get()) popup->Initialize();
  UIGlobal::instance()->Initialize();
  UIDebug::instance()->Initialize();
  // A root shown before Load had its OnEnter before its Initialize; this enters it again, now
  // wired.
  SetUI(currentRoot, m_rootParameters);
  complete();
}

void UIManager::CollectScreens(eng::GameObject* root) {
  m_uis.assign(2, {});
  m_popups.assign(5, {});
  for (eng::Component* c : root->GetComponentsInChildren<eng::Component>(true)) {
    auto* r = dynamic_cast<UIRoot*>(c);
    if (!r) continue;
    // The first root of a step keeps the slot; a later one is only logged.
    size_t i = size_t(r->Step());
    if (i < m_uis.size() && !m_uis[i]) m_uis[i] = c;
    else eng::log::Error("Already contains UI root " + std::to_string(i));
  }
  for (UIPopup* p : root->GetComponentsInChildren<UIPopup>(true)) {
    // None is -1, which becomes the largest size_t and fails the range test below.
    size_t i = size_t(p->Type());
    if (i < m_popups.size() && !m_popups[i]) m_popups[i] = p;
    else eng::log::Error("Already contains popup " + std::to_string(i));
  }
}

void UIManager::SetUI(GameStep step, const std::vector<std::any>& parameters) {
  currentRoot = step;
  // Load passes m_rootParameters itself, so this may be a self-assignment, which leaves the vector
  // as it is.
  m_rootParameters = parameters;
  // The loading screen is wanted from the first frame, before the loading chain reaches Load.
  EnsureLayout();
  for (auto& r : m_uis)
    if (eng::Component* c = r.get()) c->gameObject()->SetActive(false);
  if (size_t(step) < m_uis.size())
    if (eng::Component* c = m_uis[size_t(step)].get()) {
      c->gameObject()->SetActive(true);
      if (UIRoot* ui = Root(size_t(step))) ui->OnEnter(parameters);
    }
  // Found, never made here: the money layer of the boot scene may not have woken up yet.
  UIGlobal* global = UIGlobal::existing();
  if (!global) global = scene().FindObjectOfType<UIGlobal>(true);
  if (global) global->SetVisible(step == GameStep::InGame);
}

void UIManager::SetPopup(PopupType type, std::vector<std::any> parameters, bool allOff) {
  // The requested popup is hidden too if it was open, then shown and entered afresh below.
  if (allOff)
    for (auto& p : m_popups)
      if (UIPopup* popup = p.get()) popup->gameObject()->SetActive(false);
  if (type == PopupType::None) return;
  UIPopup* popup = Popup(type);
  if (!popup) return;
  popup->gameObject()->SetActive(true);
  popup->OnEnter(parameters);
}

UIPopup* UIManager::Popup(PopupType type) const {
  size_t i = size_t(type);
  return type != PopupType::None && i < m_popups.size() ? m_popups[i].get() : nullptr;
}

bool UIManager::IsPopupOpen(PopupType type) const {
  UIPopup* p = Popup(type);
  return p && p->gameObject()->activeInHierarchy();
}

PopupType UIManager::TopPopup() const {
  // With Option (1) and Escape (4) both open, the walk from slot 4 down returns Escape.
  for (size_t i = m_popups.size(); i-- > 0;)
    if (UIPopup* p = m_popups[i].get(); p && p->gameObject()->activeInHierarchy()) return p->Type();
  return PopupType::None;
}

void UIManager::Update() {
  if (m_loaded && scene().input().GetKeyDown(eng::Key::Escape)) OnBackKey();
}

void UIManager::OnBackKey() {
  PopupType top = TopPopup();
  if (top == PopupType::None) {
    SetPopup(PopupType::Escape, {}, true);
  } else if (top == PopupType::Option) {
    if (auto* option = GetPopup<UIPopup_Option>()) option->Escape();
  } else {
    // Closes one layer per press: Employment over StageSelect takes two. The slot is filled, since
    // popups are stored under their own Type().
    Popup(top)->gameObject()->SetActive(false);
  }
}

Joystick* UIManager::joystick() {
  if (!m_joystick) m_joystick = scene().FindObjectOfType<Joystick>(true);
  return m_joystick.get();
}

}  // namespace game
