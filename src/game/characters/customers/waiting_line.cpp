/*
 * Keeps two records for each place of a linked queue: the customer who holds it and the customers
 * still walking to it. An arrival settles the holder and pushes the other walkers back, while a
 * departure runs from the vacated place toward the tail and pulls customers forward. Whenever a
 * walker is redirected, his list entry and his seat target change together. The lists hold Refs
 * that can turn null, so each pass over them filters or skips dead entries.
 */
#include "game/characters/customers/waiting_line.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/core/game_object.h"
#include "game/characters/customers/customer_controller.h"

namespace game {

namespace {
// Left squared, since only comparisons use it: an offset of 3 and 4 gives 25.
float Distance2(glm::vec3 a, glm::vec3 b) { return glm::dot(a - b, a - b); }
}  // namespace

void WaitingLine::Initialize(WaitingLine* prev, WaitingLine* next, EnterAction enterAction) {
  m_prev = prev;
  m_next = next;
  m_enterAction = prev ? EnterAction() : std::move(enterAction);
}

void WaitingLine::DropDeadIncomming() {
  std::erase_if(m_incommingCustomerList, [](const eng::Ref<CustomerContoller>& r) { return !r; });
}

int WaitingLine::IncommingCustomerCount() const {
  return int(std::count_if(m_incommingCustomerList.begin(), m_incommingCustomerList.end(),
                           [](const eng::Ref<CustomerContoller>& r) { return bool(r); }));
}

bool WaitingLine::IsContainsIncommingList(const CustomerContoller* customer) const {
  // The null test matters: a dead entry also yields null and would otherwise match.
  return customer && std::any_of(m_incommingCustomerList.begin(), m_incommingCustomerList.end(),
                                 [customer](const eng::Ref<CustomerContoller>& r) { return r.get() == customer; });
}

void WaitingLine::RegistIncommingList(CustomerContoller* customer) {
  DropDeadIncomming();
  if (customer && !IsContainsIncommingList(customer)) m_incommingCustomerList.emplace_back(customer);
}

void WaitingLine::RemoveIncommingList(const CustomerContoller* customer) {
  std::erase_if(m_incommingCustomerList,
                [customer](const eng::Ref<CustomerContoller>& r) { return !r || r.get() == customer; });
}

void WaitingLine::SeatCustomer(CustomerContoller* customer) {
  CustomerSeat::SeatCustomer(customer);
  // Taken out first: a redirected customer may arrive and be listed here again.
  std::vector<eng::Ref<CustomerContoller>> others;
  others.swap(m_incommingCustomerList);
  WaitingLine* behind = Next();
  for (auto& r : others) {
    CustomerContoller* other = r.get();
    // The arriving customer may be among the walkers; skipping him drops his entry without sending
    // him back.
    if (!other || other == customer) continue;
    if (behind) {
      behind->RegistIncommingList(other);
      other->SetSeatTarget(behind, behind->transform().position());
    } else {
      other->LeaveRestaurant();
    }
  }
  if (m_enterAction) {
    // Runs a copy, so the action stays alive even if the call replaces or clears the member.
    EnterAction action = m_enterAction;
    action(*this);
  }
  // The enter action may already have sent him on and cleared this place; only a customer who
  // still holds it is put on its spot.
  if (customer && Customer() == customer) {
    customer->transform().SetPosition(transform().position());
    customer->transform().SetRotation(transform().rotation());
  }
}

// With A, B and C on three places, A's place is cleared and given to B, B's to C, and the last one
// ends up empty.
void WaitingLine::GetNextCustomer() {
  WaitingLine* p = this;
  while (p) {
    p->m_customer = nullptr;
    WaitingLine* next = p->Next();
    if (!next) return;
    if (CustomerContoller* moving = next->Customer()) {
      // Calls the base version on purpose: the override would push the walkers back and run the
      // enter action while this customer is still on his way.
      p->CustomerSeat::SeatCustomer(moving);
      moving->LeaveSeat();
      moving->SetSeatTarget(p, p->transform().position());
    } else {
      next->SetIncommingList(p, true);
    }
    p = next;
  }
}

void WaitingLine::SetIncommingList(WaitingLine* target, bool recursive) {
  WaitingLine* q = this;
  while (q && target) {
    std::vector<eng::Ref<CustomerContoller>> moving;
    // Emptied before the next round adds the walkers from behind, so those are not carried along
    // twice. Starting at place 2 with target 1, the walkers of 2 go to 1, then those of 3 go to 2.
    moving.swap(q->m_incommingCustomerList);
    for (auto& r : moving)
      if (CustomerContoller* c = r.get()) {
        target->RegistIncommingList(c);
        c->SetSeatTarget(target, target->transform().position());
      }
    if (!recursive) return;
    target = q;
    q = q->Next();
  }
}

void WaitingLine::IncommingCheck() {
  std::erase_if(m_incommingCustomerList, [this](const eng::Ref<CustomerContoller>& r) {
    const CustomerContoller* c = r.get();
    if (!c) return true;
    const CustomerSeat* seat = c->CurSeat();
    const CustomerSeat* target = c->CurTargetSet();
    if (seat && seat != this) return true;
    // A customer without a target stays listed, provided he has no other seat.
    return target && target != this;
  });
}

bool WaitingLine::IsNearCustomer(const CustomerContoller* customer) const {
  if (!customer) return false;
  const glm::vec3 here = transform().position();
  const float mine = Distance2(customer->transform().position(), here);
  // His own entry is skipped, so he may already be listed here; with no other walkers he counts as
  // nearest.
  for (auto& r : m_incommingCustomerList)
    if (const CustomerContoller* other = r.get(); other && other != customer)
      if (Distance2(other->transform().position(), here) <= mine) return false;
  return true;
}

bool WaitingLine::CheckPrevCustomerDistance(CustomerContoller* customer) {
  WaitingLine* ahead = Prev();
  // Only a customer strictly nearer than everyone walking there takes the place ahead. With a
  // tie (customers put on one spot) each newcomer would send the one walking there back and
  // be sent back by him, every frame, and nobody would ever move up.
  if (!customer || !ahead || ahead->HasCustomer() || !ahead->IsNearCustomer(customer)) return false;
  RemoveIncommingList(customer);
  // Before he is listed ahead, or he would be sent back with the others. Not recursive: the
  // walkers swap back to this place and the queue behind stays as it is.
  ahead->SetIncommingList(this, false);
  ahead->RegistIncommingList(customer);
  customer->LeaveSeat();
  customer->SetSeatTarget(ahead, ahead->transform().position());
  return true;
}

}  // namespace game
