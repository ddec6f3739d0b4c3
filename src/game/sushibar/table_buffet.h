#pragma once
// A buffet table: its chairs, each with the dishes its customer brought. The table only
// serves what is on it; nobody is called to a chair when the table opens (the customers at
// the end of the buffet line look for a chair themselves).
//
// JSON: { "type": "Table_Buffet" } (chairs join through the table's opening zone).
#include "game/sushibar/sushibar.h"

namespace game {

class Table_Buffet : public Sushibar {
 public:
  void RegistChair(ChairSeat* chair) override;
  // The chair's customer takes the dish, flying in quickly from the table.
  void EatAction(ChairSeat* chair, Sushibar_FoodObject& food, bool fly) override;

  // A dish reaches the customer from the table in this many seconds.
  static constexpr float kTableFlyTime = 0.15f;
};

}  // namespace game
