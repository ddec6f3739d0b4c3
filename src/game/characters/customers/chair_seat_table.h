#pragma once
// A chair at a table: it has its own plate on the table, and the table's chef puts a dish
// straight onto the plate of the customer who sits there waiting. A dish that has landed on
// the plate is eaten where it stands (no flight); one refused while the chair's dirty plate
// pile was full waits on the plate and is offered again every frame.
//
// JSON fields: ChairSeat's, plus "m_foodObject" (the chair's Sushibar_FoodObject on the
// table) and "m_parentTable" (the table; set by the table when it registers the chair).
#include "game/characters/customers/chair_seat.h"
#include "game/sushibar/sushibar.h"

namespace game {

class ChairSeat_Table : public ChairSeat {
 public:
  void Read(eng::FieldReader& reader) override;

  // As the base, and the plate starts empty.
  void Initialize(EatAction eatAction) override;
  // The table grew and moved the chair: a seated customer moves with it.
  void PositionChange() override;
  void ServeWaitingFood() override;
  game::Sushibar* Station() const override { return m_parentTable.get(); }

  Sushibar_FoodObject* FoodObject() const { return m_foodObject.get(); }
  void SetTable(game::Sushibar* table) { m_parentTable = table; }

  eng::Ref<game::Sushibar> m_parentTable;
  eng::Ref<Sushibar_FoodObject> m_foodObject;
};

}  // namespace game
