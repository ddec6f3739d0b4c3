#pragma once
// The chefs of the tables. A table chef works with a cleaver in each hand over a cooking
// fire that burns steadily while he cooks and flares with each finished dish; he puts the
// dish straight onto the plate of a waiting customer at his table. A tuna chef cuts slices
// from the whole tuna lying on his tuna table: one dish per slice, and he dozes while no
// tuna with slices is there.
//
// JSON fields: ChefSeat's, plus "m_parentSushibar" (the table). The table chef also has
// "m_cleaverParent2" and "m_cleaver2" (the right hand's cleaver). The tuna chef's
// "m_objectStack" is the tuna table's TunaStack.
#include <string>

#include "engine/core/object.h"
#include "game/stations/chef_seat.h"

namespace game {

class Effect_CookFire;
class Sushibar_Plates;
class Sushibar_TableTuna;
class TunaStack;

class ChefSeat_Table : public ChefSeat {
 public:
  void Read(eng::FieldReader& reader) override;
  void Initialize() override;
  void InteractionStayOut() override;
  void CookSetting() override;
  void CookComplete() override;
  Sushibar_FoodObject* GetBlank() override;
  void EqupCleaver(bool equip) override;
  void PositionChange() override;

  // Whether the steady flame burns (for the HUD and tests).
  bool FireOn() const { return m_fireOn; }
  eng::GameObject* Cleaver2() const { return m_cleaverCopy2.Copy(); }

  eng::Ref<Sushibar_Plates> m_parentSushibar;
  eng::Ref<eng::GameObject> m_cleaverParent2;
  std::string m_cleaver2;

 private:
  // The pooled fire, made again if a stage load took it back.
  Effect_CookFire* Fire();
  void SetFire(bool on);

  stations::Tool m_cleaverCopy2;
  eng::Ref<Effect_CookFire> m_cookFire;
  bool m_fireOn = false;
};

class ChefSeat_Tuna : public ChefSeat {
 public:
  void Read(eng::FieldReader& reader) override;
  void Initialize() override;
  void CookSetting() override;
  void CookComplete() override;
  Sushibar_FoodObject* GetBlank() override;

  TunaStack* Board() const;

  eng::Ref<Sushibar_TableTuna> m_parentSushibar;
};

}  // namespace game
