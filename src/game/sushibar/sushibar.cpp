#include "game/sushibar/sushibar.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "game/characters/chair_seat.h"
#include "game/stations/chef_seat.h"

void Sushibar::RegistChef(ChefSeat* chef) {
  for (auto& c : m_chefs)
    if (c.get() == chef) return;
  m_chefs.emplace_back(chef);
}

void Sushibar::RegistChair(ChairSeat* chair) {
  for (auto& c : m_chairs)
    if (c.get() == chair) return;
  m_chairs.emplace_back(chair);
}

std::vector<ChefSeat*> Sushibar::GetBlankChef() const {
  std::vector<ChefSeat*> out;
  for (auto& c : m_chefs)
    if (ChefSeat* s = c.get(); s && s->gameObject()->activeInHierarchy() && !s->HasWorker()) out.push_back(s);
  return out;
}

std::vector<ChairSeat*> Sushibar::GetBlankChair() const {
  std::vector<ChairSeat*> out;
  for (auto& c : m_chairs)
    if (ChairSeat* s = c.get(); s && !s->HasCustomer()) out.push_back(s);
  return out;
}
