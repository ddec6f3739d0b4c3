#include "game/tutorial/state_steps.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "game/items/object_stack.h"
#include "game/save/user_data_manager.h"
#include "game/tutorial/step_support.h"
#include "game/ui/ui_manager.h"

namespace game {

void Tutorial_StackCheck::Configure(const std::string& variable) {
  Tutorial::Configure(variable);
  eng::GameObject* target = tutorial::ResolveTarget(variable);
  Set(target ? target->GetComponentInChildren<ObjectStack>(true) : nullptr, 1);
}

void Tutorial_StackCheck::Set(ObjectStack* pile, int32_t minimum) {
  m_stack = pile;
  m_target = pile ? pile->gameObject() : nullptr;
  m_minimumStackCount = minimum;
}

void Tutorial_StackCheck::Execute() {
  if (!m_stack) {
    eng::log::Error("T_StackCheck has no pile for \"" + m_variable + "\"");
    Success();
    return;
  }
  SetUpdating(true);
}

void Tutorial_StackCheck::Update() {
  ObjectStack* pile = m_stack.get();
  // A pile gone with its station can never fill: let the chain go on.
  if (pile && pile->StackCount() < m_minimumStackCount) return;
  SetUpdating(false);
  Success();
}

void Tutorial_CookComplete::Execute() { SetUpdating(true); }

void Tutorial_CookComplete::Update() {
  if (UserDataManager::instance()->GetFoodList().empty()) return;
  SetUpdating(false);
  Success();
}

// The flag is set in the first frame after the step, as the other switches do; the chain has
// already moved on by then.
void Tutorial_PortFreeEnd::Execute() {
  SetUpdating(true);
  Success();
}

void Tutorial_PortFreeEnd::Update() {
  SetUpdating(false);
  UserDataManager* save = UserDataManager::instance();
  if (!save->Port()) save->SetPort(true);
}

void Tutorial_Review::Execute() {
  UserDataManager* save = UserDataManager::instance();
  if (save->Review()) {
    Success();
    return;
  }
  // Saved before the popup shows: a player who quits on it is not asked again.
  save->SetReview(true);
  UIManager::instance()->SetPopup(PopupType::Rating, {}, true);
  SetUpdating(true);
}

void Tutorial_Review::Update() {
  if (UIManager::instance()->IsPopupOpen(PopupType::Rating)) return;
  SetUpdating(false);
  Success();
}

}  // namespace game
