#pragma once
// One place along a buffet counter. Buffet chef k owns two: the walking place before his
// counter (number 2k - 1) and the place at his counter (2k); the end places, where customers
// wait for a chair, are numbered from 101. The save keys each place's tray by that number.
//
// A place is blank (nobody there and nobody walking to it), awaited or occupied. The chain
// of places (Prev/Next) is linked by PathController_Buffet as chefs open.
//
// JSON: { "type": "BuffetLine", "m_buffetLineNo": 3 }
#include <cstdint>
#include <functional>

#include "engine/core/object.h"
#include "game/characters/customers/customer_seat.h"

namespace game {

class ChefSeat_Buffet;

class BuffetLine : public CustomerSeat {
 public:
  void Read(eng::FieldReader& reader) override;

  void Initialize(ChefSeat_Buffet* chefSeat, BuffetLine* next, BuffetLine* prev);
  void SetIncommingCustomer(CustomerContoller* customer);
  void SeatCustomer(CustomerContoller* customer) override;
  // Nobody there or coming any more; then the leave callback.
  void LeaveCustomer() override;
  CustomerContoller* GetCustomer() const { return Customer(); }
  CustomerContoller* IncommingCustomer() const;

  bool HasCustomer() const override { return CustomerSeat::HasCustomer() || IncommingCustomer(); }
  bool IsBlankSeat() const { return !HasCustomer(); }
  // The place's customer if he is there, else the one walking to it.
  CustomerContoller* Holder() const;

  int32_t BuffetLineNo() const { return m_buffetLineNo; }
  ChefSeat_Buffet* ChefSeat() const;
  BuffetLine* Prev() const { return m_prev.get(); }
  BuffetLine* Next() const { return m_next.get(); }
  void SetPrev(BuffetLine* prev) { m_prev = prev; }
  void SetNext(BuffetLine* next) { m_next = next; }

  int32_t m_buffetLineNo = 0;
  std::function<void()> LeaveCallback;

 private:
  eng::Ref<eng::GameObject> m_incommingCustomer;
  eng::Ref<ChefSeat_Buffet> m_chefSeat;
  eng::Ref<BuffetLine> m_prev;
  eng::Ref<BuffetLine> m_next;
};

}  // namespace game
