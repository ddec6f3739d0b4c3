/*
 * Keeps the money label in step with the saved amount: Start hooks the change callback to
 * RefreshGold, which skips an unchanged number unless forced.
 */
#include "game/ui/ui_global.h"

#include "engine/templates/field_reader.h"
#include "game/core/function.h"
#include "game/save/user_data_manager.h"

void UIGlobal::Read(eng::FieldReader& r) { r.Ref("m_goldText", m_goldText); }

void UIGlobal::Start() {
  // A handle, so a callback that outlives this object does nothing.
  eng::Ref<UIGlobal> self(this);
  UserDataManager::instance()->onMoneyChanged = [self] {
    if (self) self->RefreshGold();
  };
  RefreshGold(true);
}

void UIGlobal::RefreshGold(bool force) {
  int64_t money = UserDataManager::instance()->Money();
  if (!force && money == m_shown) return;
  m_shown = money;
  if (eng::UILabel* label = m_goldText.get()) label->text = Function::GetMoneyString(money);
}
