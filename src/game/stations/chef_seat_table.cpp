/*
 * Drives the two kinds of table chef, which differ in where the ingredients come from and what
 * happens around the work. The table chef extends the ChefSeat steps with a right-hand cleaver and
 * a cooking fire: SetFire switches the steady flame with the worker's state, and CookComplete
 * makes it flare. The tuna chef replaces the cooking steps with ones that work from the tuna
 * board, after Initialize has joined him to his table. Both ask their table for the place a dish
 * goes to.
 */
#include "game/stations/chef_seat_table.h"

#include "engine/core/game_object.h"
#include "engine/templates/field_reader.h"
#include "game/characters/human_controller.h"
#include "game/data/data_manager.h"
#include "game/items/tuna_stack.h"
#include "game/sushibar/sushibar_table.h"
#include "game/sushibar/sushibar_table_tuna.h"
#include "game/ui/effects/effect.h"

namespace game {

// ---- Table chef ----

void ChefSeat_Table::Read(eng::FieldReader& r) {
  ChefSeat::Read(r);
  r.Ref("m_parentSushibar", m_parentSushibar);
  r.Ref("m_cleaverParent2", m_cleaverParent2);
  r.Field("m_cleaver2", m_cleaver2);
}

void ChefSeat_Table::Initialize() {
  ChefSeat::Initialize();
  eng::GameObject* rest = m_cleaverParent2.get();
  m_cleaverCopy2.Initialize(m_cleaver2, rest ? &rest->transform() : &transform());
  SetFire(false);
}

Effect_CookFire* ChefSeat_Table::Fire() {
  // The fire is made on first use and again whenever the reference has gone null. A new one starts
  // unlit at the fish's position, and callers then set the flame they want.
  if (Effect_CookFire* fire = m_cookFire.get()) return fire;
  EffectManager* effects = EffectManager::existing();
  auto* fire = effects ? dynamic_cast<Effect_CookFire*>(effects->GenerateEffect(EffectType::CookFire)) : nullptr;
  if (!fire) return nullptr;
  fire->transform().SetPosition(FishParent()->position());
  fire->SetNormalFire(false);
  m_cookFire = fire;
  return fire;
}

void ChefSeat_Table::SetFire(bool on) {
  // The wanted state is recorded even when no fire can be made, so FireOn does not depend on the
  // effect existing.
  m_fireOn = on;
  if (Effect_CookFire* fire = Fire()) fire->SetNormalFire(on);
}

void ChefSeat_Table::CookSetting() {
  ChefSeat::CookSetting();
  HumanController* worker = Worker();
  // A seat without a worker, or with one in another state than Cook, gets no steady flame.
  SetFire(worker && worker->CharacterState() == CharacterState::Cook);
}

void ChefSeat_Table::CookComplete() {
  ChefSeat::CookComplete();
  if (Effect_CookFire* fire = Fire()) fire->CookFire();
}

void ChefSeat_Table::InteractionStayOut() {
  HumanController* worker = Worker();
  // The cleaver is taken from the worker before the base class ends his stay, while Worker() still
  // gives him.
  if (worker) worker->Unequip(m_cleaverCopy2.Copy());
  ChefSeat::InteractionStayOut();
  m_cleaverCopy2.PutBack();
  // Nobody cooks at an empty board.
  SetFire(false);
}

void ChefSeat_Table::EqupCleaver(bool equip) {
  ChefSeat::EqupCleaver(equip);
  eng::GameObject* cleaver = m_cleaverCopy2.Ensure();
  HumanController* worker = Worker();
  if (equip) {
    if (worker) worker->Equip(cleaver, BodyPart::RightWrist);
    return;
  }
  if (worker) worker->Unequip(cleaver);
  m_cleaverCopy2.PutBack();
}

Sushibar_FoodObject* ChefSeat_Table::GetBlank() {
  // A chef authored inside its table's template finds the table above it.
  if (!m_parentSushibar) m_parentSushibar = gameObject()->GetComponentInParent<Sushibar_Plates>();
  Sushibar_Plates* table = m_parentSushibar.get();
  return table ? table->GetBlankFoodObject() : nullptr;
}

void ChefSeat_Table::PositionChange() {
  if (HumanController* worker = Worker()) worker->transform().SetPosition(WorkerTransform()->position());
  // This reads m_cookFire directly because Fire() would create an effect just to move it; a fire
  // made later is placed at FishParent anyway.
  if (Effect_CookFire* fire = m_cookFire.get()) fire->transform().SetPosition(FishParent()->position());
}

// ---- Tuna chef ----

void ChefSeat_Tuna::Read(eng::FieldReader& r) {
  ChefSeat::Read(r);
  r.Ref("m_parentSushibar", m_parentSushibar);
}

TunaStack* ChefSeat_Tuna::Board() const { return TunaBoard(); }

void ChefSeat_Tuna::Initialize() {
  ChefSeat::Initialize();
  JoinTunaTable(m_parentSushibar);
}

// ChefSeat::CookSetting is not called, so changes to the base step do not reach this chef.
void ChefSeat_Tuna::CookSetting() { CookFromTunaBoard(); }

void ChefSeat_Tuna::CookComplete() {
  FinishTunaCooking();
}

Sushibar_FoodObject* ChefSeat_Tuna::GetBlank() {
  if (!m_parentSushibar) m_parentSushibar = gameObject()->GetComponentInParent<Sushibar_TableTuna>();
  Sushibar_TableTuna* table = m_parentSushibar.get();
  return table ? table->GetBlankFoodObject() : nullptr;
}

}  // namespace game
