#pragma once
// Base of every eating station: a conveyor bar, a table, a tuna table, a buffet.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"

class ChefSeat;
class ChairSeat;

class Sushibar : public eng::Component {
 public:
  virtual void Initialize(int index) { m_index = index; }
  virtual void RegistChef(ChefSeat* chef);
  virtual void RegistChair(ChairSeat* chair);
  // Sets the level and applies what the level changes (a longer belt, more plates).
  virtual void SetLevel(int level) { m_sushibarLv = level; }

  // Registered chef seats that are active and free.
  std::vector<ChefSeat*> GetBlankChef() const;
  // Registered chairs without a customer.
  std::vector<ChairSeat*> GetBlankChair() const;
  int ChairCount() const { return int(m_chairs.size()); }

  int m_index = 0;
  int m_sushibarLv = 0;
  std::vector<eng::Ref<ChefSeat>> m_chefs;
  std::vector<eng::Ref<ChairSeat>> m_chairs;
};

class Sushibar_TableTuna : public Sushibar {};
class Table_Buffet : public Sushibar {};
