#pragma once
// The places of a queue: the queue of customers waiting to be let in to the chairs, and the
// queue in front of the counter. Places are linked front to back; only the front place has
// an enter action, which the PathController supplies (let in to a chair, or announce to the
// counter).
//
// A place is taken (Customer) once a customer has arrived on it, or when the queue moving up
// hands it to the customer behind. Customers still walking toward a place are only listed as
// incoming: whoever arrives first takes it and the others are sent one place back.
#include <functional>
#include <vector>

#include "engine/core/object.h"
#include "game/characters/customers/customer_seat.h"

namespace game {

class CounterSeat;

class WaitingLine : public CustomerSeat {
 public:
  using EnterAction = std::function<void(WaitingLine&)>;

  // The enter action is kept only by the front place (no `prev`).
  void Initialize(WaitingLine* prev, WaitingLine* next, EnterAction enterAction);
  WaitingLine* Prev() const { return m_prev.get(); }
  WaitingLine* Next() const { return m_next.get(); }

  // Incoming customers that still exist.
  int IncommingCustomerCount() const;
  bool IsContainsIncommingList(const CustomerContoller* customer) const;
  void RegistIncommingList(CustomerContoller* customer);
  void RemoveIncommingList(const CustomerContoller* customer);

  // Takes the arriving customer; the other incoming customers go one place back (or leave
  // from the last place); the front place runs its enter action.
  void SeatCustomer(CustomerContoller* customer) override;
  // This place's customer has gone: every customer behind moves up one place, and the
  // customers still walking are sent one place forward.
  void GetNextCustomer();
  // Sends the customers walking toward this place to `target`; with `recursive`, those
  // walking toward each place behind go one place forward too.
  void SetIncommingList(WaitingLine* target, bool recursive);
  // Drops incoming entries of customers who are on their way somewhere else.
  void IncommingCheck();
  // `customer` is strictly nearer to this place than every incoming customer (a tie goes to
  // those already walking here).
  bool IsNearCustomer(const CustomerContoller* customer) const;
  // A paying customer who just arrived here moves up into an empty place ahead, when he is
  // strictly the nearest of those walking toward it. True when he was sent on.
  bool CheckPrevCustomerDistance(CustomerContoller* customer);

 private:
  void DropDeadIncomming();

  eng::Ref<WaitingLine> m_prev;
  eng::Ref<WaitingLine> m_next;
  EnterAction m_enterAction;
  std::vector<eng::Ref<CustomerContoller>> m_incommingCustomerList;
};

class CounterWaitingLine : public WaitingLine {
 public:
  void SetCounter(CounterSeat* counter) { m_counter = counter; }
  // Set on the front place only.
  CounterSeat* Counter() const { return m_counter.get(); }

 private:
  eng::Ref<CounterSeat> m_counter;
};

}  // namespace game
