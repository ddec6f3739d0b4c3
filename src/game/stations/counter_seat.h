#pragma once
// The counter: customers pay here. The seated cashier spends CounterTime on each waiting
// customer (half of it for the player); then the bill turns into money bundles of
// MoneyPerBundle each that fly from the customer onto the counter's money pile. The remainder
// of a bill below one bundle is not paid out. Bundles beyond the pile's free places fly to
// its top and vanish, and still count in the saved bundle count.
//
// A customer waiting at an unmanned counter shows the "Counter" thought bubble.
//
// JSON fields: WorkerSeat's ("m_objectStack" is the MoneyObjectStack), plus "m_audio",
// "m_audioStartTime" (the cash sound).
#include <cstdint>
#include <string>

#include "game/stations/worker_seat.h"
#include "game/ui/indicators/think_bubble.h"

namespace game {

class MoneyObjectStack;

// What the counter needs from a paying customer (the customer's controller implements it
// beside its component base).
class CounterPayer {
 public:
  virtual ~CounterPayer() = default;
  // The bill: the prices of the dishes eaten.
  virtual int32_t PayMoney() const = 0;
  // Paid: the line moves up and the customer leaves the restaurant.
  virtual void LeaveCounter() = 0;
};

class CounterSeat : public WorkerSeat {
 public:
  void Read(eng::FieldReader& reader) override;

  void Initialize() override;
  void InteractionStay() override;
  void InteractionStayOut() override;

  // A customer reached the counter and waits to pay. `customer` must be a component.
  void RegistPayHuman(CounterPayer* customer);
  void CompletePay();

  game::MoneyObjectStack* MoneyStack() const;
  // Whether the customers of the counter queue pay here (the counter that serves its front
  // place, or a counter with no queue to look at).
  bool TakesPayments() const;
  CounterPayer* CurrentPayCustomer() const;
  float CounterTime() const { return m_counterTime; }
  // The "Counter" thought bubble over the waiting customer.
  bool ThinkShown() const { return m_think.Wanted() && CurrentPayCustomer(); }

  std::string m_audio;
  float m_audioStartTime = 0;

 protected:
  void Work(float dt) override;

 private:
  eng::Ref<eng::Component> m_currentPayCustomer;
  // Payments one frame may finish, so a zero counter time cannot spin a frame forever.
  static constexpr int kMaxPaymentsPerFrame = 8;
  float m_counterTime = -1;
  float m_counterMaxTime = 1;
  // Shows or takes away the bubble over the waiting customer.
  void AskForCashier(bool ask);
  ThinkBubble m_think;
};

}  // namespace game
