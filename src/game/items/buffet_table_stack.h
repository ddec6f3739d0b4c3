#pragma once
// The dishes on a buffet table in front of one chair: the customer puts his tray down here
// and eats from the top.
//
// JSON: { "type": "BuffetTableStack", "m_height": 0.08, "m_stackTransform": "Food" }
#include <cstdint>
#include <vector>

#include "game/items/stack.h"

namespace game {

class CustomerStack;
class Sushibar_FoodObject;

class BuffetTableStack : public Stack {
 public:
  void OnDestroy() override;

  int32_t StackCount() const override { return int32_t(foodObjectList.size()); }
  bool Max() override { return false; }
  void AddStack(PickupObject* item, bool direct) override;
  PickupObject* GetTuna() override { return nullptr; }

  void AddStackFoodObject(Sushibar_FoodObject* food);
  // The top plate, taken off the table; null when the table is bare.
  Sushibar_FoodObject* PickupFood();
  // Every plate from the tray onto the table, the tray's top first, each flying from where
  // it was when `fly`.
  void MoveFood(CustomerStack& customerStack, bool fly);
  // What is left on the table goes (the customer has got up).
  void Clear();

 private:
  std::vector<eng::Ref<Sushibar_FoodObject>> foodObjectList;
};

}  // namespace game
