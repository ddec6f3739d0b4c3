#pragma once
// Every ordered pile of items: index 0 at the bottom, the last one on top. A pile owns one
// slot node per height it has ever reached; the item at index i is parented to slot i.
// Slots are made when first needed and never destroyed, so a pile that fills up again reuses
// them.
#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "game/items/pickup_object.h"
#include "game/items/pickup_object_type.h"

namespace game {

class Stack : public eng::Component {
 public:
  void Read(eng::FieldReader& reader) override;
  void Awake() override { SetUpdating(false); }

  // Where a worker stands to use this pile.
  eng::Transform* NPCTargetTransform() const;
  // The base of the pile (the pile's own object unless authored).
  eng::Transform& StackBase() const;

  virtual int32_t StackCount() const { return int32_t(stackList.size()); }
  // The slot of the top item, or the base when the pile is empty. Tutorial arrows aim here.
  virtual eng::Transform* LastTransform() const;
  // Non-const: the chair's dish pile shows its bubble as a side effect of being asked.
  virtual bool Max() { return false; }
  virtual int32_t RemainCount() { return 0; }
  virtual void Initialize() {}
  // Puts the item on top. `direct`: placed at once (a saved pile being rebuilt); otherwise
  // only its target becomes the new slot and the caller starts its flight.
  virtual void AddStack(PickupObject* item, bool direct);
  // Removes and returns the topmost item of that kind; the items above slide down a slot.
  virtual PickupObject* GetTuna();

  // Removing from the middle, top down; none (and the pile unchanged) when nothing matches.
  PickupObject* GetFish();  // any cooking ingredient (kinds 0-49)
  PickupObject* GetFish(PickupObjectType fishType);
  PickupObject* GetDish();

  bool IsGetFish() const;  // any catch (kinds 0-29)
  bool IsGetFish(PickupObjectType fishType) const;
  bool IsGetFarm() const;
  bool IsGetDish() const;
  // The kind of the lowest catch, or -1.
  int32_t GetFishType() const;

  // The item at index i (0 at the bottom), or null.
  PickupObject* ItemAt(int32_t i) const;
  PickupObject* Top() const { return ItemAt(StackCount() - 1); }
  eng::Transform* SlotAt(int32_t i) const;
  int32_t SlotCount() const { return int32_t(transformList.size()); }

  eng::Ref<eng::GameObject> m_npcTargetTransform;
  eng::Ref<eng::GameObject> m_stackTransform;
  float m_height = 0.3f;

 protected:
  // Appends to stackList and tells OnStackChanged.
  void Append(PickupObject* item);
  // Removes index k and slides every item above it one slot down.
  PickupObject* RemoveAt(int32_t k);
  // Forgets every item (they are not given back to the pool here).
  void ClearItems();
  // Parents the item to `slot` at its origin, or makes `slot` its target.
  static void Place(PickupObject& item, eng::Transform& slot, bool direct);
  // A new empty slot node "OT" under `parent`, unit scale, no rotation, at the local origin.
  eng::Transform& MakeSlotNode(eng::Transform& parent);
  // Heard after every change of the count; piles that work per frame switch it here.
  virtual void OnStackChanged() {}

  template <class Pred>
  PickupObject* RemoveTopmost(Pred pred) {
    for (int32_t k = StackCount() - 1; k >= 0; --k)
      if (PickupObject* p = ItemAt(k); p && pred(p->PickupObjectType())) return RemoveAt(k);
    return nullptr;
  }
  template <class Pred>
  bool Any(Pred pred) const {
    for (auto& r : stackList)
      if (PickupObject* p = r.get(); p && pred(p->PickupObjectType())) return true;
    return false;
  }

  std::vector<eng::Ref<PickupObject>> stackList;
  std::vector<eng::Ref<eng::GameObject>> transformList;
};

}  // namespace game
