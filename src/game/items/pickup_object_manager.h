#pragma once
// The one pool of carried items. Every item is taken from it and given back to it; nothing
// destroys an item during play. Free lists are first in, first out, one per kind.
//
// Giving an item back makes every handle to it stale and drops its timed callbacks and its
// landing callback, so whatever the last owner arranged can never reach the item's next life.
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "game/core/component_singleton.h"
#include "game/items/pickup_object.h"
#include "game/items/pickup_object_type.h"

namespace game {

class PickupObjectManager : public game::ComponentSingleton<PickupObjectManager> {
 public:
  PickupObjectManager();
  void Read(eng::FieldReader& reader) override;

  // Makes sure each concrete kind has a free list, then completes.
  void Load(std::function<void()> complete) override;

  // An item of `type` at rest, shown, with no callback. Null (and an error in the log) when
  // the kind has no template or its template holds no PickupObject.
  PickupObject* CreatePickupObject(PickupObjectType type);
  void ReturnPickupObject(PickupObject* item, bool removeUseList);
  // The template path of a kind; empty when there is none.
  const std::string& GetObject(PickupObjectType type) const;
  // Takes every item handed out back into the pool (a stage is being unloaded).
  void Clear();

  // Read-only views for tests and tools.
  size_t FreeCount(PickupObjectType type) const;
  size_t UseCount() const { return useList.size(); }
  bool InUse(const PickupObject* item) const;

  // Templates by kind: catches 0-29, farm produce 30-49, dishes of food from 50.
  std::vector<std::string> m_fishObjects;
  std::vector<std::string> m_farmObjects;
  std::vector<std::string> m_sushiObjects;
  std::string m_tunaObject;
  std::string m_dishObject;
  std::string m_moneyObject;

 private:
  std::map<PickupObjectType, std::deque<eng::Ref<PickupObject>>> pickupObjectDictionary;
  std::vector<eng::Ref<PickupObject>> useList;
};

}  // namespace game
