/*
 * Shows a numbered row for each restaurant and acts on the one pressed. Two separate questions
 * decide how a row looks: DataManager tells whether the design releases the stage, UserDataManager
 * whether the player has opened it. A press goes from the row's button through its stored callback
 * to SelectStage, which either calls the function given to OnEnter or travels through GameManager.
 */
#include "game/ui/popups/ui_popup_stage_select.h"

#include <algorithm>
#include <fmt/format.h>

#include "engine/core/game_object.h"
#include "engine/templates/field_reader.h"
#include "engine/ui/ui_elements.h"
#include "game/core/game_manager.h"
#include "game/core/language.h"
#include "game/data/data_manager.h"
#include "game/save/user_data_manager.h"
#include "game/ui/ui_manager.h"
#include "game/ui/ui_wire.h"

namespace game {

namespace {
void Show(const eng::Ref<eng::GameObject>& o, bool on) {
  if (eng::GameObject* go = o.get()) go->SetActive(on);
}
}  // namespace

void UIItem_StageSelect::Read(eng::FieldReader& r) {
  r.Ref("m_openObject", m_openObject);
  r.Ref("m_closeObject", m_closeObject);
  r.Ref("m_restaurantText", m_restaurantText);
  r.Ref("m_hereObject", m_hereObject);
  r.Ref("m_unlockObject", m_unlockObject);
  r.Ref("m_lockObject", m_lockObject);
  r.Ref("m_lockText", m_lockText);
  r.Ref("m_selectBtn", m_selectBtn);
}

void UIItem_StageSelect::Initialize(int no, std::function<void(int)> selectCallback) {
  m_no = no;
  m_selectCallback = std::move(selectCallback);
  WireButton(m_selectBtn.get(), this, [](UIItem_StageSelect& item) {
    if (item.m_selectCallback) item.m_selectCallback(item.m_no);
  });
}

void UIItem_StageSelect::Set() {
  DataManager* data = DataManager::instance();
  if (!data->IsStageOpen(m_no)) {
    Show(m_openObject, false);
    Show(m_closeObject, true);
    return;
  }
  Show(m_closeObject, false);
  Show(m_openObject, true);
  if (eng::UILabel* t = m_restaurantText.get()) t->text = fmt::format(fmt::runtime(language::Text("StageSelect.RestaurantNo")), m_no);
  UserDataManager* ud = UserDataManager::instance();
  // Past the release check, exactly one of three marks is shown: here for the current stage,
  // unlock for another opened one, lock for a stage the player has yet to open.
  if (ud->IsStageOpen(m_no)) {
    bool here = ud->CurrentStageNo() == m_no;
    Show(m_hereObject, here);
    Show(m_unlockObject, !here);
    Show(m_lockObject, false);
    return;
  }
  Show(m_hereObject, false);
  Show(m_unlockObject, false);
  Show(m_lockObject, true);
  if (eng::UILabel* t = m_lockText.get()) {
    // The tables mark line breaks in their texts with a backquote.
    // The text table has the condition in every language; the design table's own text stands
    // for a stage it does not know.
    std::string text = language::TextOr("Stage.OpenCondition." + std::to_string(m_no), data->GetStageOpenCondition(m_no));
    // "A`B" is shown as two lines, A and B.
    std::replace(text.begin(), text.end(), '`', '\n');
    t->text = text;
  }
}

void UIPopup_StageSelect::Read(eng::FieldReader& r) {
  UIPopup::Read(r);
  r.RefList("m_uIItemStageSelects", m_uIItemStageSelects);
}

void UIPopup_StageSelect::Initialize() {
  UIPopup::Initialize();
  // The rows' callbacks hold a Ref and not a bare pointer, and test it at press time, so a press
  // after the popup is gone does nothing.
  eng::Ref<UIPopup_StageSelect> self(this);
  for (size_t i = 0; i < m_uIItemStageSelects.size(); ++i)
    if (UIItem_StageSelect* item = m_uIItemStageSelects[i].get())
      item->Initialize(int(i) + 1, [self](int no) {
        if (self) self->SelectStage(no);
      });
}

void UIPopup_StageSelect::OnEnter(const std::vector<std::any>& parameters) {
  // Cleared first, so a function from an earlier opening is not called again. The any_cast matches
  // the exact type only: a bare lambda stored in the std::any gives null, and the choice then goes
  // to Travel.
  callback = nullptr;
  if (!parameters.empty())
    if (auto* f = std::any_cast<std::function<void(int32_t)>>(&parameters[0])) callback = *f;
  for (auto& i : m_uIItemStageSelects)
    if (UIItem_StageSelect* item = i.get()) item->Set();
}

void UIPopup_StageSelect::SelectStage(int no) {
  if (no == UserDataManager::instance()->CurrentStageNo()) return;
  // A row that the design does not release has no button to press; a stray call must not
  // send the player to a restaurant that does not exist yet.
  if (!DataManager::instance()->IsStageOpen(no)) return;
  // The copy keeps the function usable whatever SetPopup does to this popup and its callback
  // member.
  auto chosen = callback;
  UIManager::instance()->SetPopup(PopupType::None, {}, true);
  if (chosen) chosen(no);
  else GameManager::instance()->Travel(no);
}

}  // namespace game
