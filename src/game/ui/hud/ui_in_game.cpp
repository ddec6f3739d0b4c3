/*
 * Runs the in-game HUD root, which does its work on calls and not per frame. Initialize prepares
 * the marker containers, hides the part-time panels and ties the buttons to their popups. OnEnter
 * then resets the gauge and decides whether the travel button shows, and Clear empties the gauge
 * and the containers. Each authored reference is tested before use, so a layout without one of
 * them skips just that step.
 */
#include "game/ui/hud/ui_in_game.h"

#include "engine/templates/field_reader.h"
#include "engine/ui/ui_button.h"
#include "game/characters/character_type.h"
#include "game/core/game_manager.h"
#include "game/save/user_data_manager.h"
#include "game/ui/indicators/ui_follow.h"
#include "game/ui/indicators/ui_guide_controller.h"
#include "game/ui/indicators/ui_indicator_controller.h"
#include "game/ui/ui_manager.h"
#include "game/ui/hud/ui_pay_controller.h"
#include "game/ui/ui_wire.h"

namespace game {

namespace {
void Hide(const eng::Ref<eng::GameObject>& o) {
  if (eng::GameObject* go = o.get()) go->SetActive(false);
}
}  // namespace

void UIInGame::Read(eng::FieldReader& r) {
  r.Ref("m_uIInteraction", m_uIInteraction);
  r.Ref("m_uIPayController", m_uIPayController);
  r.Ref("m_uIGuideController", m_uIGuideController);
  r.Ref("m_uIIndicatorController", m_uIIndicatorController);
  r.Ref("m_stageSelectBtn", m_stageSelectBtn);
  r.Ref("m_optionBtn", m_optionBtn);
  r.Ref("m_employmentBtn", m_employmentBtn);
  r.Ref("m_fishingPartTimeObject", m_fishingPartTimeObject);
  r.Ref("m_cookingPartTimeObject", m_cookingPartTimeObject);
  r.Ref("m_servingPartTimeObject", m_servingPartTimeObject);
}

void UIInGame::Awake() {
  Init();
  SetUpdating(false);
}

// Shared by setup, entry and clearing. The gauge is emptied as well as hidden, so an old fill does
// not carry over to its next use.
void UIInGame::ResetGauge() {
  if (UIInteraction* g = m_uIInteraction.get()) {
    g->SetGauge(0);
    g->SetActive(false);
  }
}

void UIInGame::Initialize() {
  ResetGauge();
  // The containers are prewarmed at setup, ahead of the first zone or guide that asks for a
  // marker.
  if (UIPayController* p = m_uIPayController.get()) p->Prewarm();
  if (UIGuideController* g = m_uIGuideController.get()) g->Prewarm();
  if (UIIndicatorController* i = m_uIIndicatorController.get()) i->Prewarm();
  Hide(m_fishingPartTimeObject);
  Hide(m_cookingPartTimeObject);
  Hide(m_servingPartTimeObject);
  // The in-game list has no travel point to call back: an empty element means "travel there".
  WireButton(m_stageSelectBtn.get(), this,
             [](UIInGame&) { UIManager::instance()->SetPopup(PopupType::StageSelect, {std::any()}, true); });
  WireButton(m_optionBtn.get(), this, [](UIInGame&) { UIManager::instance()->SetPopup(PopupType::Option, {}, true); });
  WireButton(m_employmentBtn.get(), this,
             [](UIInGame&) { UIManager::instance()->SetPopup(PopupType::Employment, {}, true); });
}

// The travel button is decided anew on each entry, as the unlock may have changed since the last
// one.
void UIInGame::OnEnter(const std::vector<std::any>&) {
  ResetGauge();
  SetTravelBtn();
}

void UIInGame::Clear() {
  ResetGauge();
  if (UIPayController* p = m_uIPayController.get()) p->Clear();
  if (UIGuideController* g = m_uIGuideController.get()) g->Clear();
  if (UIIndicatorController* i = m_uIIndicatorController.get()) i->Clear();
}

void UIInGame::SetTravelBtn() {
  eng::UIButton* b = m_stageSelectBtn.get();
  if (!b) return;
  // Either condition is enough. Nothing here watches them, so a change during play shows only
  // after another call.
  bool show = UserDataManager::instance()->Travel() || GameManager::instance()->Develop;
  b->gameObject()->SetActive(show);
}

// The flag is ignored: true hides the panel just as false does. Character types without a panel
// fall through to the default and change nothing.
void UIInGame::ActivePartTimeHire(CharacterType characterType, bool) {
  // The staff is employed for good, so the timer panels never show.
  switch (characterType) {
    case CharacterType::Fishing: Hide(m_fishingPartTimeObject); break;
    case CharacterType::Cooking: Hide(m_cookingPartTimeObject); break;
    case CharacterType::Serving: Hide(m_servingPartTimeObject); break;
    default: break;
  }
}

}  // namespace game
