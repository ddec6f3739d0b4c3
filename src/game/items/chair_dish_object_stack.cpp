/*
 * Keeps a chair's saved plate count in step with its pile. Initialize rebuilds the pile from the
 * count stored under the chair number, and AddStack and Pickup write the new count back after the
 * base class has done its part.
 */
#include "game/items/chair_dish_object_stack.h"

#include "engine/core/scene.h"
#include "engine/templates/field_reader.h"
#include "game/core/game_sound.h"
#include "game/core/variable_manager.h"
#include "game/items/pickup_object_manager.h"
#include "game/save/user_data_manager.h"

namespace game {

void ChairDishObjectStack::Read(eng::FieldReader& r) {
  ObjectStack::Read(r);
  r.Field("m_chairNo", m_chairNo);
  r.Field("m_audioStartTime", m_audioStartTime);
  r.Field("m_audio", m_audio);
}

void ChairDishObjectStack::Initialize(int32_t chairNo) {
  m_chairNo = chairNo;
  Initialize();
}

void ChairDishObjectStack::Initialize() {
  // Read once before the loop, because each AddStack saves the growing count over it: with 3
  // saved, the adds write 1, 2 and 3.
  const int32_t saved = UserDataManager::instance()->GetDishCount(m_chairNo);
  for (int32_t i = 0; i < saved; ++i)
    AddStack(PickupObjectManager::instance()->CreatePickupObject(PickupObjectType::Dish), true);
}

bool ChairDishObjectStack::Max() {
  if (StackCount() < VariableManager::instance()->ChairDishMaxCount) return false;
  m_think.Show(&transform(), "DishStack");
  return true;
}

int32_t ChairDishObjectStack::RemainCount() {
  // AddStack does not check the limit, so this can go below zero: 7 plates against a limit of 5
  // give -2.
  return VariableManager::instance()->ChairDishMaxCount - StackCount();
}

bool ChairDishObjectStack::FitsServingType(PickupObjectType servingType) const {
  return servingType != PickupObjectType::Fish && servingType != PickupObjectType::Farm;
}

void ChairDishObjectStack::SaveCount() { UserDataManager::instance()->SetDishCount(m_chairNo, StackCount()); }

void ChairDishObjectStack::AddStack(PickupObject* item, bool direct) {
  if (!item) return;
  ObjectStack::AddStack(item, direct);
  SaveCount();
}

void ChairDishObjectStack::Pickup(PickupObject* item, StackHolder& worker) {
  ObjectStack::Pickup(item, worker);
  SaveCount();
  m_think.Hide();
  sound::Play(m_audio, m_audioStartTime);
}

}  // namespace game
