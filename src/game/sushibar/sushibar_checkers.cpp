/*
 * Tracks which plates a chef can reach and offers passing dishes to a chair. The conveyor versions
 * join their belt's sensors when enabled and leave when disabled; in between, the belt's enter and
 * exit calls update the chef's list or trigger Eat. Both sides finish at the station, TryPutFood
 * through CookAction and Eat through EatAction.
 */
#include "game/sushibar/sushibar_checkers.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/templates/field_reader.h"
#include "game/characters/customers/chair_seat.h"
#include "game/sushibar/food_eater.h"
#include "game/sushibar/sushibar.h"
#include "game/sushibar/sushibar_conveyor.h"
#include "game/sushibar/sushibar_food_object.h"

namespace game {

namespace {

void ReadSensor(eng::FieldReader& r, RailSensor& s) {
  r.Field("center", s.center);
  r.Field("size", s.size);
  r.Field("m_layers", s.m_layers);
}

// The result isn't stored, so without an authored station the parents are searched on each call.
Sushibar* BarOf(const eng::Ref<Sushibar>& authored, eng::Component& self) {
  if (Sushibar* bar = authored.get()) return bar;
  return self.gameObject()->GetComponentInParent<Sushibar>();
}

// A null bar or a station that isn't a conveyor gives null, and Join then adds no sensor.
Sushibar_ConveyorBelt* BeltOf(Sushibar* bar) {
  auto* conveyor = dynamic_cast<Sushibar_Conveyor*>(bar);
  return conveyor ? conveyor->m_sushibarRail.get() : nullptr;
}

// The belt is remembered so that Leave removes the sensor from the very belt it was added to, even
// if the bar would resolve differently by then.
void Join(eng::Ref<Sushibar_ConveyorBelt>& belt, Sushibar* bar, eng::Component& owner, RailSensor& sensor) {
  belt = BeltOf(bar);
  if (Sushibar_ConveyorBelt* b = belt.get()) b->AddSensor(owner, sensor);
}

void Leave(eng::Ref<Sushibar_ConveyorBelt>& belt, RailSensor& sensor) {
  if (Sushibar_ConveyorBelt* b = belt.get()) b->RemoveSensor(sensor);
  // With the handle cleared, a second Leave does nothing.
  belt = nullptr;
}

}  // namespace

void Sushibar_ChefChecker::Read(eng::FieldReader& r) { r.Ref("m_sushibar", m_sushibar); }

Sushibar* Sushibar_ChefChecker::Bar() const { return BarOf(m_sushibar, const_cast<Sushibar_ChefChecker&>(*this)); }

void Sushibar_ChefChecker::AddEnterObject(Sushibar_FoodObject* plate) {
  if (!plate) return;
  std::erase_if(enterObjectList, [](auto& r) { return !r; });
  // A plate reported twice keeps its first position, so the list stays in order of entry.
  if (std::none_of(enterObjectList.begin(), enterObjectList.end(), [plate](auto& r) { return r.get() == plate; }))
    enterObjectList.emplace_back(plate);
}

void Sushibar_ChefChecker::RemoveEnterObject(Sushibar_FoodObject* plate) {
  std::erase_if(enterObjectList, [plate](auto& r) { return !r || r.get() == plate; });
}

// HasDish is asked at the time of the call, so a plate filled after it entered is skipped while
// still listed. With A full and B and C empty, B is returned.
Sushibar_FoodObject* Sushibar_ChefChecker::GetRailBlank() const {
  for (auto& r : enterObjectList)
    if (Sushibar_FoodObject* plate = r.get(); plate && !plate->HasDish()) return plate;
  return nullptr;
}

bool Sushibar_ChefChecker::TryPutFood(PickupObjectType sushiType, glm::vec3 start) {
  Sushibar_FoodObject* plate = GetRailBlank();
  Sushibar* bar = Bar();
  // CookAction can still refuse the dish, and its false is passed on to the chef.
  return plate && bar && bar->CookAction(sushiType, plate, start);
}

void Sushibar_ChefChecker_Conveyor::Read(eng::FieldReader& r) {
  Sushibar_ChefChecker::Read(r);
  ReadSensor(r, *this);
}

void Sushibar_ChefChecker_Conveyor::OnEnable() { Join(m_belt, Bar(), *this, *this); }

void Sushibar_ChefChecker_Conveyor::OnDisable() {
  Leave(m_belt, *this);
  // Plates seen before the checker went away are no longer known to be within reach.
  enterObjectList.clear();
}

void Sushibar_ChefChecker_Conveyor::OnPlateEnter(Sushibar_FoodObject_Conveyor& plate) { AddEnterObject(&plate); }

void Sushibar_ChefChecker_Conveyor::OnPlateExit(Sushibar_FoodObject_Conveyor& plate) { RemoveEnterObject(&plate); }

void Sushibar_EatChecker::Read(eng::FieldReader& r) {
  r.Ref("m_sushibarChair", m_sushibarChair);
  r.Ref("m_sushibar", m_sushibar);
}

Sushibar* Sushibar_EatChecker::Bar() const { return BarOf(m_sushibar, const_cast<Sushibar_EatChecker&>(*this)); }

// WantsFood has to be asked here, because Sushibar::EatAction hands the dish over without asking.
void Sushibar_EatChecker::Eat(Sushibar_FoodObject& plate, bool fly) {
  ChairSeat* chair = m_sushibarChair.get();
  Sushibar* bar = Bar();
  if (!chair || !bar || !plate.HasDish()) return;
  FoodEater* eater = FindFoodEater(*chair);
  if (!eater || !eater->WantsFood()) return;
  bar->EatAction(chair, plate, fly);
}

// Set in the constructor, ahead of Read, so layers given in the data can replace this default.
Sushibar_EatChecker_Conveyor::Sushibar_EatChecker_Conveyor() { m_layers = {kRailObjectLayer}; }

void Sushibar_EatChecker_Conveyor::Read(eng::FieldReader& r) {
  Sushibar_EatChecker::Read(r);
  ReadSensor(r, *this);
}

void Sushibar_EatChecker_Conveyor::OnEnable() { Join(m_belt, Bar(), *this, *this); }

void Sushibar_EatChecker_Conveyor::OnDisable() { Leave(m_belt, *this); }

// The offer is made once, on entry. A refused plate isn't remembered, so the chair gets another
// chance at it only when it enters again.
void Sushibar_EatChecker_Conveyor::OnPlateEnter(Sushibar_FoodObject_Conveyor& plate) { Eat(plate, true); }

}  // namespace game
