/*
 * Holds a buffet customer's plates and, beside them, a list of their kinds. AddStackFoodObject
 * extends both lists and PickupFood shortens both, while the slot nodes stay and serve later
 * plates at the same heights. LoadFoodList rebuilds a tray from kinds alone by sending new plates
 * through the same add.
 */
#include "game/items/customer_stack.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "game/items/buffet_food.h"
#include "game/sushibar/sushibar_food_object.h"

namespace game {

void CustomerStack::OnDestroy() {
  for (auto& f : m_foodObjectList)
    if (Sushibar_FoodObject* food = f.get()) food->Initialize();
  m_foodObjectList.clear();
}

void CustomerStack::Initialize() {
  // A pooled customer comes back with whatever his last visit left on the tray; those plates
  // belong to nobody now.
  for (auto& f : m_foodObjectList) DiscardFoodObject(f.get());
  m_foodObjectList.clear();
  m_foodTypeList.clear();
}

void CustomerStack::AddStack(PickupObject*, bool) {
  if (SlotCount() >= StackCount()) return;
  eng::Transform& base = StackBase();
  eng::Transform& slot = MakeSlotNode(base);
  // SlotCount() does not include the new slot yet, so the first sits at height 0 and the third at
  // 2 * m_height.
  slot.SetLocalPosition(glm::vec3(0, 1, 0) * (m_height * float(SlotCount())));
  transformList.emplace_back(slot.gameObject());
}

void CustomerStack::AddStackFoodObject(Sushibar_FoodObject* food) {
  if (!food) return;
  m_foodObjectList.emplace_back(food);
  m_foodTypeList.push_back(int32_t(food->SushiType()));
  AddStack(nullptr, true);
  if (eng::Transform* slot = SlotAt(StackCount() - 1)) {
    food->transform().SetParent(slot, false);
    food->transform().SetLocalRotation(glm::quat(1, 0, 0, 0));
    food->transform().SetLocalPosition(glm::vec3(0.0f));
  }
}

Sushibar_FoodObject* CustomerStack::PickupFood() {
  while (!m_foodObjectList.empty()) {
    Sushibar_FoodObject* food = m_foodObjectList.back().get();
    m_foodObjectList.pop_back();
    if (!food) continue;
    auto kind = std::find(m_foodTypeList.begin(), m_foodTypeList.end(), int32_t(food->SushiType()));
    if (kind != m_foodTypeList.end()) m_foodTypeList.erase(kind);
    return food;
  }
  // Plates that vanished were skipped without removing their kinds, so leftovers are cleared once
  // no plate remains.
  m_foodTypeList.clear();
  return nullptr;
}

void CustomerStack::LoadFoodList(const std::vector<int32_t>& foodList) {
  for (int32_t kind : foodList) {
    Sushibar_FoodObject* food = MakeFoodObject(StackBase());
    if (!food) continue;
    // The dish is set before the plate is added, since the add records its kind; a refused plate
    // never enters either list.
    if (!food->SetDish(PickupObjectType(kind), true)) {
      DiscardFoodObject(food);
      continue;
    }
    AddStackFoodObject(food);
  }
}

}  // namespace game
