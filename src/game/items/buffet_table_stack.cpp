/*
 * Keeps a table's plates in a list of food references, apart from the slot nodes that give each
 * height its place. AddStackFoodObject lists a plate first, then lets AddStack build a slot only
 * if the pile is now taller than its slots. Plates leave from the back of the list while the slots
 * stay for reuse.
 */
#include "game/items/buffet_table_stack.h"

#include "engine/core/game_object.h"
#include "game/items/buffet_food.h"
#include "game/items/customer_stack.h"
#include "game/sushibar/sushibar.h"
#include "game/sushibar/sushibar_food_object.h"

namespace game {

void BuffetTableStack::OnDestroy() {
  for (auto& f : foodObjectList)
    if (Sushibar_FoodObject* food = f.get()) food->Initialize();
  foodObjectList.clear();
}

void BuffetTableStack::AddStack(PickupObject*, bool) {
  if (SlotCount() >= StackCount()) return;
  eng::Transform& base = StackBase();
  eng::Transform& slot = MakeSlotNode(base);
  // The new plate is already counted, so the third one gets a slot 2 * m_height above the base.
  slot.SetPosition(base.position() + glm::vec3(0, 1, 0) * (m_height * float(StackCount() - 1)));
  transformList.emplace_back(slot.gameObject());
}

void BuffetTableStack::AddStackFoodObject(Sushibar_FoodObject* food) {
  if (!food) return;
  foodObjectList.emplace_back(food);
  AddStack(nullptr, true);
  if (eng::Transform* slot = SlotAt(StackCount() - 1)) {
    food->transform().SetParent(slot, false);
    food->transform().SetLocalRotation(glm::quat(1, 0, 0, 0));
    food->transform().SetLocalPosition(glm::vec3(0.0f));
  }
}

Sushibar_FoodObject* BuffetTableStack::PickupFood() {
  while (!foodObjectList.empty()) {
    Sushibar_FoodObject* food = foodObjectList.back().get();
    foodObjectList.pop_back();
    if (food) return food;
  }
  return nullptr;
}

void BuffetTableStack::MoveFood(CustomerStack& customerStack, bool fly) {
  while (Sushibar_FoodObject* food = customerStack.PickupFood()) {
    // Read before AddStackFoodObject moves the plate under its slot, because the flight starts
    // from its old place.
    const glm::vec3 from = food->MoveObjectPosition();
    AddStackFoodObject(food);
    food->ShowDish(true);
    if (fly) food->SetFly(from, Sushibar::kDishFlyTime);
  }
}

void BuffetTableStack::Clear() {
  for (auto& f : foodObjectList) DiscardFoodObject(f.get());
  foodObjectList.clear();
}

}  // namespace game
