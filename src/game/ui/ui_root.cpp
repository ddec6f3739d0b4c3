/*
 * Gives popups a shared exit button; an Initialize override that skips the base version leaves
 * that button unwired.
 */
#include "game/ui/ui_root.h"

#include "engine/templates/field_reader.h"
#include "game/ui/ui_manager.h"
#include "game/ui/ui_wire.h"

namespace game {

void UIPopup::Read(eng::FieldReader& r) { r.Ref("m_exitButton", m_exitButton); }

void UIPopup::Initialize() {
  WireButton(m_exitButton.get(), this, [](UIPopup&) { UIManager::instance()->SetPopup(PopupType::None, {}, true); });
}

}  // namespace game
