/*
 * Tracks who stands at a place of the counter and who is on his way to it, as two separate
 * references. SetIncommingCustomer announces the walker, SeatCustomer turns the awaited place into
 * an occupied one, and LeaveCustomer empties both and then notifies the listener.
 */
#include "game/characters/customers/buffet_line.h"

#include "engine/core/game_object.h"
#include "engine/templates/field_reader.h"
#include "game/characters/customers/customer_controller.h"
#include "game/stations/chef_seat_buffet.h"

namespace game {

void BuffetLine::Read(eng::FieldReader& r) { r.Field("m_buffetLineNo", m_buffetLineNo); }

void BuffetLine::Initialize(ChefSeat_Buffet* chefSeat, BuffetLine* next, BuffetLine* prev) {
  m_chefSeat = chefSeat;
  m_next = next;
  m_prev = prev;
}

ChefSeat_Buffet* BuffetLine::ChefSeat() const { return m_chefSeat.get(); }

CustomerContoller* BuffetLine::IncommingCustomer() const {
  eng::GameObject* go = m_incommingCustomer.get();
  return go ? go->GetComponent<CustomerContoller>() : nullptr;
}

CustomerContoller* BuffetLine::Holder() const {
  if (CustomerContoller* c = Customer()) return c;
  return IncommingCustomer();
}

void BuffetLine::SetIncommingCustomer(CustomerContoller* customer) {
  m_incommingCustomer = customer ? customer->gameObject() : nullptr;
}

void BuffetLine::SeatCustomer(CustomerContoller* customer) {
  CustomerSeat::SeatCustomer(customer);
  // Cleared whoever was announced, so from here on the seated customer alone decides what Holder
  // returns.
  m_incommingCustomer = nullptr;
}

void BuffetLine::LeaveCustomer() {
  CustomerSeat::LeaveCustomer();
  // Both references are empty before the callback runs, so a callback that asks for the Holder
  // already gets null.
  m_incommingCustomer = nullptr;
  // Copied first: the callback may relink the chain and replace itself.
  if (auto callback = LeaveCallback) callback();
}

}  // namespace game
