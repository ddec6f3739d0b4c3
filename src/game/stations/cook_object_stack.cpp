/*
 * Feeds a chef's pile from the stacks of characters: each Update runs the taking loop, and
 * TakeFrom picks which fish leaves the carried stack.
 */
#include "game/stations/cook_object_stack.h"

#include <cmath>

#include "engine/core/scene.h"
#include "game/data/data_manager.h"
#include "game/save/user_data_manager.h"
#include "game/stations/chef_seat.h"
#include "game/stations/station_fields.h"

namespace game {

void CookObjectStack::Read(eng::FieldReader& r) {
  ObjectStack::Read(r);
  stations::ReadPickupType(r, "m_fishType", m_fishType);
}

int32_t CookObjectStack::Capacity() {
  const float ability =
      game::DataManager::instance()->GetWorkerAbility(WorkerUpgradeType::CookStorageUp, ChefSeat::CookStorageLv);
  // nearbyint follows the default rounding mode: to nearest, halves to even.
  return int32_t(std::nearbyint(ability));
}

void CookObjectStack::Update() { TakingLoop(scene().time().deltaTime); }

void CookObjectStack::AddStack(PickupObject* item, bool direct) {
  if (!item) return;
  Stack::AddStack(item, direct);
  UserDataManager::instance()->AddCookIngredientsCount(int32_t(item->PickupObjectType()));
}

// Going through AddStack here would count the restored ingredients a second time.
void CookObjectStack::AddStack_OnLoad(PickupObject* item, bool direct) { Stack::AddStack(item, direct); }

PickupObject* CookObjectStack::TakeFrom(Stack& carried) {
  // None works as a wildcard here, not as a kind to search for.
  return m_fishType == PickupObjectType::None ? carried.GetFish() : carried.GetFish(m_fishType);
}

}  // namespace game
