/*
 * Keeps a seat's occupant as a handle to his game object and looks the customer component up on
 * demand, so an invalidated handle reads as null.
 */
#include "game/characters/customers/customer_seat.h"

#include "engine/core/game_object.h"
#include "game/characters/customers/customer_controller.h"

namespace game {

CustomerContoller* CustomerSeat::Customer() const {
  eng::GameObject* go = m_customer.get();
  return go ? go->GetComponent<CustomerContoller>() : nullptr;
}

void CustomerSeat::SeatCustomer(CustomerContoller* customer) {
  m_customer = customer ? customer->gameObject() : nullptr;
}

void CustomerSeat::LeaveCustomer() { m_customer = nullptr; }

}  // namespace game
