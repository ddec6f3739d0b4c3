#pragma once
// Every place a customer can be sent to is a seat. A customer heads for at most one seat and
// occupies at most one; the seat in turn knows the customer it holds.
//
// A seat holds its customer by a handle to his object: the pool invalidates the handles of
// a customer it takes back, so a seat can never keep a customer who has walked out.
//
// VisitLine JSON: { "type": "VisitLine" } (built by the PathController on route points).
// VIPSeat JSON:   { "type": "VIPSeat" }
#include "engine/core/component.h"
#include "engine/core/object.h"

namespace eng {
class GameObject;
}

namespace game {

class CustomerContoller;

class CustomerSeat : public eng::Component {
 public:
  void Awake() override { SetUpdating(false); }

  virtual bool HasCustomer() const { return m_customer.get() != nullptr; }
  // The customer holding (or reserving) the seat, or null.
  CustomerContoller* Customer() const;

  virtual void SeatCustomer(CustomerContoller* customer);
  virtual void LeaveCustomer();

  eng::Ref<eng::GameObject> m_customer;
};

// One point of an entrance route; customers appear on the first and walk to the last.
class VisitLine : public CustomerSeat {
 public:
  void Initialize(VisitLine* next) { m_next = next; }
  VisitLine* GetNextVisitLine() const { return m_next.get(); }

 private:
  eng::Ref<VisitLine> m_next;
};

// Where the VIP waits for the player.
class VIPSeat : public CustomerSeat {};

}  // namespace game
