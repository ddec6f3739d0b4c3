/*
 * Keeps a list of ripe crops without moving them, and on pickup trades a listed crop for a pooled
 * copy of the same kind that starts from the crop's pose. The callback stored by Initialize then
 * receives the planted crop.
 */
#include "game/stations/farm_object_stack.h"

#include <algorithm>

#include "game/items/pickup_object_manager.h"

namespace game {

void FarmObjectStack::Initialize(HarvestAction harvestAction) {
  IngredientsObjectStack::Initialize();
  m_harvestAction = std::move(harvestAction);
}

void FarmObjectStack::AddStack(PickupObject* crop, bool) {
  if (!crop) return;
  for (auto& r : stackList)
    if (r.get() == crop) return;
  Append(crop);
}

void FarmObjectStack::Pickup(PickupObject* crop, StackHolder& worker) {
  if (!crop) return;
  auto it = std::find_if(stackList.begin(), stackList.end(), [crop](const auto& r) { return r.get() == crop; });
  if (it == stackList.end()) return;
  PickupObject* fresh = PickupObjectManager::instance()->CreatePickupObject(crop->PickupObjectType());
  if (!fresh) return;
  eng::Transform& from = crop->transform();
  eng::Transform& t = fresh->transform();
  t.SetParent(from.parent(), false);
  t.SetPosition(from.position());
  t.SetRotation(from.rotation());
  t.SetLocalScale(from.localScale());
  // The crop is unlisted only once the copy exists, so a failed creation leaves it ripe.
  stackList.erase(it);
  OnStackChanged();
  worker.AddPickupItem(*fresh);
  fresh->SetFly(true, 1, 3, 0.6f);
  // Comes last, when the pose is already copied and the crop unlisted.
  if (m_harvestAction) m_harvestAction(crop);
}

}  // namespace game
