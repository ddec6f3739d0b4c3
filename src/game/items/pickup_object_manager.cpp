/*
 * Recycles items by kind and builds a new one from its template only when that kind's free list
 * holds no living item. CreatePickupObject hands an item out and records it in useList;
 * ReturnPickupObject strips its references, makes old handles read as null and parks it inactive
 * under this object. Clear does the same for all living items still in use. Both lists hold
 * handles, so an entry whose object is gone reads as null and is passed over.
 */
#include "game/items/pickup_object_manager.h"

#include <algorithm>
#include <cctype>

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/templates/field_reader.h"
#include "game/core/game_env.h"

namespace game {

namespace {

// Concrete kinds, in the order their free lists are made.
std::vector<PickupObjectType> ConcreteKinds() {
  // These ranges mirror the ones in the constructor. A kind left out here would still get its free
  // list on first use, because the map is indexed with [].
  std::vector<PickupObjectType> kinds;
  for (int i = 0; i <= 10; ++i) kinds.push_back(PickupObjectType(i));
  kinds.push_back(PickupObjectType::Radish);
  kinds.push_back(PickupObjectType::Branch);
  for (int i = 50; i <= 63; ++i) kinds.push_back(PickupObjectType(i));
  kinds.push_back(PickupObjectType::Tuna);
  kinds.push_back(PickupObjectType::Dish);
  kinds.push_back(PickupObjectType::Money);
  return kinds;
}

// The shipped item prefabs are named after their kind: prefabs/items/fish01.json.
std::string DefaultPrefab(PickupObjectType type) {
  std::string name(ToString(type));
  std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  return "prefabs/items/" + name + ".json";
}

// GetObject returns a reference, so its answer for an unmatched kind must outlive the call.
const std::string kNoTemplate;

}  // namespace

// The order of each list matters, since GetObject turns a kind's value into an index: fish use the
// value itself, farm goods the value minus 30, sushi the value minus 50. Kind 63 is therefore
// sushi entry 13.
PickupObjectManager::PickupObjectManager() {
  for (int i = 0; i <= 10; ++i) m_fishObjects.push_back(DefaultPrefab(PickupObjectType(i)));
  m_farmObjects = {DefaultPrefab(PickupObjectType::Radish), DefaultPrefab(PickupObjectType::Branch)};
  for (int i = 50; i <= 63; ++i) m_sushiObjects.push_back(DefaultPrefab(PickupObjectType(i)));
  m_tunaObject = DefaultPrefab(PickupObjectType::Tuna);
  m_dishObject = DefaultPrefab(PickupObjectType::Dish);
  m_moneyObject = DefaultPrefab(PickupObjectType::Money);
}

void PickupObjectManager::Read(eng::FieldReader& r) {
  r.Field("m_fishObjects", m_fishObjects);
  r.Field("m_farmObjects", m_farmObjects);
  r.Field("m_sushiObjects", m_sushiObjects);
  r.Field("m_tunaObject", m_tunaObject);
  r.Field("m_dishObject", m_dishObject);
  r.Field("m_moneyObject", m_moneyObject);
}

// Indexing the map is enough to create an empty free list; no item is built yet. The completion
// callback runs before this returns.
void PickupObjectManager::Load(std::function<void()> complete) {
  for (PickupObjectType kind : ConcreteKinds()) pickupObjectDictionary[kind];
  complete();
}

const std::string& PickupObjectManager::GetObject(PickupObjectType type) const {
  // The concrete kinds above the dish range are tested first: 1000 and up would otherwise
  // read as dishes of food.
  auto at = [](const std::vector<std::string>& list, int i) -> const std::string& {
    return i >= 0 && size_t(i) < list.size() ? list[size_t(i)] : kNoTemplate;
  };
  const int t = int(type);
  if (type == PickupObjectType::Tuna) return m_tunaObject;
  if (type == PickupObjectType::Money) return m_moneyObject;
  if (type == PickupObjectType::Dish) return m_dishObject;
  if (t <= 29) return at(m_fishObjects, t);
  if (t <= 49) return at(m_farmObjects, t - 30);
  return at(m_sushiObjects, t - 50);
}

// The item comes back active, at rest and listed in useList, with its target still to be set. The
// result is null when no template yields a PickupObject, so callers have to check it.
PickupObject* PickupObjectManager::CreatePickupObject(PickupObjectType type) {
  auto& free = pickupObjectDictionary[type];
  // An item whose object went with a scene is dropped silently and the next one tried.
  while (!free.empty()) {
    PickupObject* item = free.front().get();
    free.pop_front();
    // The dead handle has already been popped, so the loop shrinks the list each time and must
    // end.
    if (!item) continue;
    item->gameObject()->SetActive(true);
    item->Initialize();
    useList.emplace_back(item);
    return item;
  }
  const std::string& path = GetObject(type);
  eng::GameObject* go = nullptr;
  if (!path.empty()) {
    try {
      go = game::Env().templates->Instantiate(scene(), path, &transform());
    } catch (const std::exception& e) {
      eng::log::Error(fmt::format("PickupObject template of {} failed to load: {}", ToString(type), e.what()));
    }
  }
  PickupObject* item = go ? go->GetComponent<PickupObject>() : nullptr;
  if (!item) {
    // The template loaded but its root has no PickupObject, so the object is destroyed rather than
    // left under the pool.
    if (go) scene().Destroy(go);
    eng::log::Error(fmt::format("No PickupObject template for {}", ToString(type)));
    return nullptr;
  }
  item->Initialize();
  useList.emplace_back(item);
  return item;
}

void PickupObjectManager::ReturnPickupObject(PickupObject* item, bool removeUseList) {
  if (!item || !item->IsAlive()) return;
  // This must precede InvalidateHandles below, after which the entry in useList would no longer
  // compare equal to the item. Dead entries are swept out in the same pass.
  if (removeUseList)
    std::erase_if(useList, [item](const eng::Ref<PickupObject>& r) { return r.get() == item || !r; });
  auto& free = pickupObjectDictionary[item->PickupObjectType()];
  // Returning an item twice must not add it twice, or two owners would receive the same object.
  // Handles are not invalidated again either, since that would kill the one the free list holds.
  const bool listed = std::any_of(free.begin(), free.end(), [item](const auto& r) { return r.get() == item; });
  if (!listed) {
    // New generation first, then the handle the free list keeps: every handle a previous
    // owner took (piles, landing callbacks, timers) now reads as null.
    item->ReleaseReferences();
    item->gameObject()->InvalidateHandles();
    free.emplace_back(item);
  }
  item->SetUpdating(false);
  // Moving it under the pool detaches it from the pile or stage it was in, so it does not go when
  // they are destroyed.
  item->transform().SetParent(&transform(), true);
  item->gameObject()->SetActive(false);
}

void PickupObjectManager::Clear() {
  // Walk a copy: returning invalidates the handles the list holds.
  std::vector<PickupObject*> items;
  items.reserve(useList.size());
  for (auto& r : useList)
    if (PickupObject* p = r.get()) items.push_back(p);
  // Passing false leaves useList alone during the loop, and one clear afterwards replaces a search
  // per item.
  for (PickupObject* p : items) ReturnPickupObject(p, false);
  useList.clear();
}

// Uses find so that asking about a kind creates no list, and counts only handles whose item still
// exists.
size_t PickupObjectManager::FreeCount(PickupObjectType type) const {
  auto it = pickupObjectDictionary.find(type);
  if (it == pickupObjectDictionary.end()) return 0;
  return size_t(std::count_if(it->second.begin(), it->second.end(), [](const auto& r) { return bool(r); }));
}

bool PickupObjectManager::InUse(const PickupObject* item) const {
  return std::any_of(useList.begin(), useList.end(), [item](const auto& r) { return r.get() == item; });
}

}  // namespace game
