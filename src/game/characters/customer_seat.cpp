/*
 * Remembers the seat's customer as a reference to his game object and looks up his controller anew
 * at each call, giving null when either is missing.
 */
#include "game/characters/customer_seat.h"

#include "engine/core/game_object.h"
#include "game/characters/customer_controller.h"

CustomerContoller* CustomerSeat::Customer() const {
  eng::GameObject* go = m_customer.get();
  return go ? go->GetComponent<CustomerContoller>() : nullptr;
}

void CustomerSeat::SeatCustomer(CustomerContoller* customer) {
  m_customer = customer ? customer->gameObject() : nullptr;
}

void CustomerSeat::LeaveCustomer() { m_customer = nullptr; }
