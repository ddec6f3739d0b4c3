/*
 * Keeps an ordered pile of item handles beside a list of slot nodes, using one index for both.
 * Adding appends the item, makes a slot if there are too few, and either parents the item to the
 * slot or gives it the slot as target. Removal searches from the top and ends in RemoveAt, which
 * sends the items above to their new slots.
 */
#include "game/items/stack.h"

#include "engine/core/scene.h"
#include "engine/templates/field_reader.h"

namespace game {

void Stack::Read(eng::FieldReader& r) {
  r.Ref("m_npcTargetTransform", m_npcTargetTransform);
  r.Ref("m_stackTransform", m_stackTransform);
  r.Field("m_height", m_height);
}

eng::Transform* Stack::NPCTargetTransform() const {
  eng::GameObject* go = m_npcTargetTransform.get();
  return go ? &go->transform() : nullptr;
}

eng::Transform& Stack::StackBase() const {
  eng::GameObject* go = m_stackTransform.get();
  return go ? go->transform() : transform();
}

// Falls back to the base also when the top item has no slot node, so the result is never null.
eng::Transform* Stack::LastTransform() const {
  const int32_t n = StackCount();
  if (n > 0)
    if (eng::Transform* slot = SlotAt(n - 1)) return slot;
  return &StackBase();
}

// The range check also serves Top(), which asks for index -1 when the pile is empty.
PickupObject* Stack::ItemAt(int32_t i) const {
  if (i < 0 || size_t(i) >= stackList.size()) return nullptr;
  return stackList[size_t(i)].get();
}

// Null does not mean the pile lacks an item at i: TunaStack, for one, adds items without making
// slots.
eng::Transform* Stack::SlotAt(int32_t i) const {
  if (i < 0 || size_t(i) >= transformList.size()) return nullptr;
  eng::GameObject* go = transformList[size_t(i)].get();
  return go ? &go->transform() : nullptr;
}

void Stack::Append(PickupObject* item) {
  stackList.emplace_back(item);
  OnStackChanged();
}

void Stack::ClearItems() {
  stackList.clear();
  OnStackChanged();
}

// k must be a valid index, since erase does not check it. The item is read first because after the
// erase k belongs to the one above.
PickupObject* Stack::RemoveAt(int32_t k) {
  PickupObject* item = ItemAt(k);
  stackList.erase(stackList.begin() + k);
  // The item now at j came from j + 1. With five items and k = 2, the former items 3 and 4 get
  // slots 2 and 3 as targets, and those below k stay put.
  for (int32_t j = k; j < StackCount(); ++j) {
    PickupObject* above = ItemAt(j);
    eng::Transform* slot = SlotAt(j);
    if (!above || !slot) continue;
    above->SetTargetTransform(slot);
    above->SetMove();
  }
  OnStackChanged();
  return item;
}

void Stack::Place(PickupObject& item, eng::Transform& slot, bool direct) {
  if (direct) {
    // The parent is set first because the local pose that follows is relative to it.
    item.transform().SetParent(&slot, false);
    item.transform().SetLocalRotation(glm::quat(1, 0, 0, 0));
    item.transform().SetLocalPosition(glm::vec3(0.0f));
  } else {
    item.SetTargetTransform(&slot);
  }
}

eng::Transform& Stack::MakeSlotNode(eng::Transform& parent) {
  eng::GameObject* node = scene().CreateObject("OT", &parent);
  node->transform().SetLocalPosition(glm::vec3(0.0f));
  node->transform().SetLocalRotation(glm::quat(1, 0, 0, 0));
  node->transform().SetLocalScale(glm::vec3(1.0f));
  return node->transform();
}

void Stack::AddStack(PickupObject* item, bool direct) {
  if (!item) return;
  // Appended before counting, so n includes the new item and its slot index is n - 1.
  Append(item);
  const int32_t n = StackCount();
  if (SlotCount() < n) {
    // The column rises straight up in world space whatever the base's rotation.
    eng::Transform& base = StackBase();
    eng::Transform& slot = MakeSlotNode(base);
    // With m_height 0.3 the third item (n = 3) gets a slot 0.6 above the base. This replaces the
    // local origin that MakeSlotNode set.
    slot.SetPosition(base.position() + glm::vec3(0, 1, 0) * (m_height * float(n - 1)));
    transformList.emplace_back(slot.gameObject());
  }
  if (eng::Transform* slot = SlotAt(n - 1)) Place(*item, *slot, direct);
}

// Takes farm produce too, whereas IsGetFish() tests for catches only: a pile holding just a Radish
// answers false there, yet gives it up here.
PickupObject* Stack::GetFish() { return RemoveTopmost(IsIngredient); }
PickupObject* Stack::GetFish(PickupObjectType fishType) {
  return RemoveTopmost([fishType](PickupObjectType t) { return t == fishType; });
}
PickupObject* Stack::GetTuna() {
  return RemoveTopmost([](PickupObjectType t) { return t == PickupObjectType::Tuna; });
}
PickupObject* Stack::GetDish() {
  return RemoveTopmost([](PickupObjectType t) { return t == PickupObjectType::Dish; });
}

bool Stack::IsGetFish() const { return Any(IsCatch); }
bool Stack::IsGetFish(PickupObjectType fishType) const {
  return Any([fishType](PickupObjectType t) { return t == fishType; });
}
bool Stack::IsGetFarm() const { return Any(IsFarmProduce); }
bool Stack::IsGetDish() const {
  return Any([](PickupObjectType t) { return t == PickupObjectType::Dish; });
}

// Scans upwards, opposite to the removing methods: with Fish02 below Fish05 this returns 1, while
// GetFish() would take Fish05.
int32_t Stack::GetFishType() const {
  for (auto& r : stackList)
    if (PickupObject* p = r.get(); p && IsCatch(p->PickupObjectType())) return int32_t(p->PickupObjectType());
  return -1;
}

}  // namespace game
