/*
 * Puts the rows of the staff list into a fixed hired state. The popup hands its own Initialize and
 * OnEnter on to the rows, so buttons are wired in the first and the look is set again at each
 * opening. Empty references, in the list or in a row, are skipped.
 */
#include "game/ui/popups/ui_popup_employment.h"

#include "engine/core/game_object.h"
#include "engine/templates/field_reader.h"
#include "engine/ui/ui_button.h"
#include "game/characters/character_type.h"
#include "game/ui/ui_wire.h"

namespace game {

namespace {
void Show(const eng::Ref<eng::GameObject>& o, bool on) {
  if (eng::GameObject* go = o.get()) go->SetActive(on);
}
}  // namespace

void UIItem_PartTime::Read(eng::FieldReader& r) {
  // Read as a plain int, because the range check has to see the number before it becomes an enum
  // value.
  int type = int(m_npcType);
  if (r.Field("m_npcType", type)) {
    if (type < 0 || type > 4) r.Fail("m_npcType", "expected a CharacterType number 0 to 4");
    m_npcType = CharacterType(type);
  }
  r.Ref("m_hiredObject", m_hiredObject);
  r.Ref("m_firedObject", m_firedObject);
  r.Ref("m_permanent", m_permanent);
  r.Ref("m_hiredTimer", m_hiredTimer);
  r.Ref("m_hiredTimerText", m_hiredTimerText);
  r.Ref("m_hireButton", m_hireButton);
}

void UIItem_PartTime::Initialize() {
  // Hiring again has nothing to do: a worker of every kind is always employed.
  WireButton(m_hireButton.get(), this, [](UIItem_PartTime&) {});
}

// Sets all four objects, shown or hidden, so the result does not depend on what was visible
// before.
void UIItem_PartTime::Set() {
  Show(m_hiredObject, true);
  Show(m_permanent, true);
  Show(m_firedObject, false);
  Show(m_hiredTimer, false);
}

void UIPopup_Employment::Read(eng::FieldReader& r) {
  UIPopup::Read(r);
  r.RefList("m_uiitem_partTimes", m_uiitem_partTimes);
}

void UIPopup_Employment::Initialize() {
  UIPopup::Initialize();
  for (auto& i : m_uiitem_partTimes)
    if (UIItem_PartTime* item = i.get()) item->Initialize();
}

void UIPopup_Employment::OnEnter(const std::vector<std::any>&) {
  for (auto& i : m_uiitem_partTimes)
    if (UIItem_PartTime* item = i.get()) item->Set();
}

}  // namespace game
