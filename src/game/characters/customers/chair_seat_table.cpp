/*
 * Feeds a seated customer from the plate in front of him, offering a dish only once it rests
 * there, and carries him along when the table moves his chair.
 */
#include "game/characters/customers/chair_seat_table.h"

#include "engine/core/game_object.h"
#include "engine/templates/field_reader.h"
#include "game/characters/customers/customer_controller.h"
#include "game/sushibar/sushibar.h"
#include "game/sushibar/sushibar_food_object.h"

namespace game {

void ChairSeat_Table::Read(eng::FieldReader& r) {
  ChairSeat::Read(r);
  r.Ref("m_foodObject", m_foodObject);
  r.Ref("m_parentTable", m_parentTable);
}

void ChairSeat_Table::Initialize(EatAction eatAction) {
  ChairSeat::Initialize(std::move(eatAction));
  if (Sushibar_FoodObject* plate = m_foodObject.get()) plate->Initialize();
}

void ChairSeat_Table::PositionChange() {
  CustomerContoller* customer = Customer();
  // A customer can hold the seat while still walking to it; only one who sits is moved.
  if (!customer || !m_sit) return;
  customer->transform().SetPosition(SeatTransform()->position());
}

void ChairSeat_Table::ServeWaitingFood() {
  Sushibar_FoodObject* plate = m_foodObject.get();
  // UpdateSeat calls this each frame for a seated customer, so having nothing to offer is a normal
  // case.
  if (!plate || !plate->HasDish() || m_eat || !m_sit) return;
  // Still flying in from the chef: the landing serves it.
  if (plate->PickupObjectState() != PickupObjectState::Idle) return;
  SetTargetFood(*plate, false);
}

}  // namespace game
