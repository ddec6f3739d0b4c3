#pragma once
// A chair at a buffet table. The customer brings his tray: the dishes go onto the table in
// front of him and he eats them one after another. The chair's saved dish list is what is
// still on the table, updated after every dish, so a restart never feeds (and charges) him
// a dish twice.
//
// JSON: ChairSeat's fields, plus "m_buffetTableStack" (the BuffetTableStack in front of it).
#include <cstdint>
#include <vector>

#include "game/characters/customers/chair_seat.h"

namespace game {

class BuffetTableStack;
class CustomerStack;

class ChairSeat_Buffet : public ChairSeat {
 public:
  void Read(eng::FieldReader& reader) override;

  // Reserves the chair: the customer's tray becomes the chair's saved dish list, and the
  // chair is recorded as occupied with his bill so far.
  void SeatCustomer(CustomerContoller* customer) override;
  // Every dish from the tray onto the table, then the first one offered.
  void MoveFood(CustomerStack& customerStack, bool fly);
  // Offers the top dish of the table; nothing while the dish pile is full or the table bare.
  void SetTargetFood(bool fly);
  void Eating(PickupObjectType sushiType, std::vector<PickupObject*> foods) override;
  void LeaveChair() override;

  // Replaces the saved dish list (a restored customer's dishes).
  void SetFoodTypeList(std::vector<int32_t> list);
  const std::vector<int32_t>& FoodTypeList() const { return m_foodTypeList; }
  BuffetTableStack* TableStack() const { return m_buffetTableStack.get(); }

  eng::Ref<BuffetTableStack> m_buffetTableStack;

 private:
  void SaveFoodList();

  std::vector<int32_t> m_foodTypeList;
};

}  // namespace game
