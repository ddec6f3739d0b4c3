#pragma once
// The tray a buffet customer carries along the counter: the plates he has taken, bottom
// first, and their dish kinds in tray order (what the save keeps for his place).
//
// JSON: { "type": "CustomerStack", "m_height": 0.12, "m_stackTransform": "Tray" }
#include <cstdint>
#include <vector>

#include "game/items/stack.h"

namespace game {

class CustomerContoller;
class Sushibar_FoodObject;

class CustomerStack : public Stack {
 public:
  void OnDestroy() override;

  int32_t StackCount() const override { return int32_t(m_foodObjectList.size()); }
  bool Max() override { return false; }
  // Makes a place for the top plate when the tray has fewer places than plates.
  void AddStack(PickupObject* item, bool direct) override;
  PickupObject* GetTuna() override { return nullptr; }

  // Empties the tray for a new visit; plates still on it are discarded.
  void Initialize() override;
  void AddStackFoodObject(Sushibar_FoodObject* food);
  // Takes the top plate off the tray; null when empty.
  Sushibar_FoodObject* PickupFood();
  // A restored customer's tray: a plate with a shown dish for every saved kind.
  void LoadFoodList(const std::vector<int32_t>& foodList);
  const std::vector<int32_t>& FoodTypeList() const { return m_foodTypeList; }

  eng::Ref<CustomerContoller> m_customer;

 private:
  std::vector<int32_t> m_foodTypeList;
  std::vector<eng::Ref<Sushibar_FoodObject>> m_foodObjectList;
};

}  // namespace game
