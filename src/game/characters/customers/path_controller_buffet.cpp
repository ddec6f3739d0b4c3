/*
 * Grows one linked chain of buffet places as chefs register and moves customers through both of
 * its ends. The dictionaries, ordered by chef number, give each new chef his neighbours, so only
 * the links around him are rewritten. The place at the head carries a callback that lets the next
 * queued customer in when it is left. At the other end, a chair that frees takes a customer from
 * an end place.
 */
#include "game/characters/customers/path_controller_buffet.h"

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/templates/field_reader.h"
#include "game/characters/customers/buffet_line.h"
#include "game/characters/customers/chair_seat.h"
#include "game/characters/customers/customer_controller.h"
#include "game/characters/customers/waiting_line.h"
#include "game/core/game_sound.h"
#include "game/save/user_data_manager.h"
#include "game/stations/chef_seat_buffet.h"

namespace game {

void PathController_Buffet::Read(eng::FieldReader& r) {
  PathController::Read(r);
  r.RefList("m_lastBuffetLines", m_lastBuffetLines);
}

BuffetLine* PathController_Buffet::GetLastBuffetLine(int no) const {
  for (auto& l : m_lastBuffetLines)
    if (BuffetLine* line = l.get(); line && line->BuffetLineNo() == no) return line;
  return nullptr;
}

void PathController_Buffet::RegistChefSeat(ChefSeat_Buffet* chef) {
  if (!chef) return;
  const int c = chef->BuffetChefNo();
  if (m_buffetChefDictionary.count(c)) return;
  BuffetLine* a = chef->GetBuffetLine(0);
  BuffetLine* w = chef->GetBuffetLine(1);
  // Checked before anything is stored, so a chef without both places can be registered again
  // later.
  if (!a || !w) {
    eng::log::Error(fmt::format("Buffet chef {} has no buffet lines", c));
    return;
  }
  m_buffetChefDictionary[c] = chef;
  m_buffetLineListDictionary[c] = {a, w};

  BuffetLine* prev = nullptr;
  // Walks down to the nearest lower chef whose counter place still exists. With chefs 1 and 3
  // linked and 2 arriving, prev becomes chef 1's counter place and next chef 3's walking place.
  for (auto it = m_buffetLineListDictionary.find(c); it != m_buffetLineListDictionary.begin();) {
    --it;
    if ((prev = it->second.first.get())) break;
  }
  BuffetLine* next = nullptr;
  for (auto it = m_buffetLineListDictionary.upper_bound(c);
       it != m_buffetLineListDictionary.end() && it->first <= m_maxChefNo; ++it)
    if ((next = it->second.second.get())) break;

  if (!prev) {
    m_firstBuffetLine = w;
  } else {
    prev->SetNext(w);
    prev->LeaveCallback = nullptr;
  }
  if (!next) {
    // Entry k - 1 belongs to chef k, so chef 3 reads index 2; a number outside the list gives null
    // and the chain then has no end place.
    BuffetLine* end = c >= 1 && size_t(c) <= m_lastBuffetLines.size() ? m_lastBuffetLines[size_t(c - 1)].get() : nullptr;
    if (!end) eng::log::Error(fmt::format("Buffet chef {} has no end place", c));
    m_lastBuffetLine = end;
    if (end) end->Initialize(nullptr, nullptr, a);
    next = end;
  } else {
    next->SetPrev(a);
    // If the new chef goes in at the head, next was the first place until now and must stop
    // calling customers in.
    next->LeaveCallback = nullptr;
  }
  a->Initialize(chef, next, w);
  w->Initialize(nullptr, a, prev);
  if (BuffetLine* first = m_firstBuffetLine.get()) {
    eng::Ref<PathController_Buffet> self(this);
    // Holds a Ref, not a bare pointer, so the callback does nothing once the controller is gone.
    first->LeaveCallback = [self] {
      if (PathController_Buffet* p = self.get()) p->EnterSushibar();
    };
  }
  if (c > m_maxChefNo) m_maxChefNo = c;
  // Linked first, let in after: the customer walks onto a complete chain.
  if (!prev) EnterSushibar();
}

void PathController_Buffet::EnterSushibar(WaitingLine& waitingLine) {
  BuffetLine* first = m_firstBuffetLine.get();
  CustomerContoller* customer = waitingLine.Customer();
  if (!SushibarOpen() || !first || !first->IsBlankSeat() || !customer) return;
  customer->LeaveWaitingCount();
  UserDataManager* ud = UserDataManager::instance();
  ud->SetBuffetCustomerCount(ud->BuffetCustomerCount() + 1);
  customer->LeaveSeat();
  customer->EnterBuffet(*first);
  // Clears the queue place and moves the others up, so it runs only after the customer has left
  // his seat for the buffet.
  waitingLine.GetNextCustomer();
  sound::Play(m_audio);
}

void PathController_Buffet::EnterSushibar(ChairSeat& chair) {
  if (!SushibarOpen() || chair.HasCustomer()) return;
  // Goes through the whole list, because a higher chef's registration changes the current end
  // without emptying the earlier one.
  for (auto& l : m_lastBuffetLines) {
    BuffetLine* end = l.get();
    if (!end || end->IsBlankSeat()) continue;
    CustomerContoller* customer = end->GetCustomer();
    if (customer) customer->TakeBuffetChair(*end, chair);
    return;
  }
}

}  // namespace game
