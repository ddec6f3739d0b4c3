#pragma once
// The volumes beside an eating station where plates meet people: a chef checker next to a
// chef seat knows which plates are within the chef's reach; an eat checker next to a chair
// offers each full plate that passes to the chair's eater.
//
// Conveyor checkers are RailSensors of their station's belt (found through `m_sushibar`, or
// the station above them when that is not authored) while they are enabled. By default a
// chef checker sees every plate and an eat checker only plates on "RailObject", so a chair
// is never offered an empty plate.
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "game/items/pickup_object_type.h"
#include "game/sushibar/sushibar_conveyor_belt.h"

namespace game {

class ChairSeat;
class Sushibar;
class Sushibar_FoodObject;

class Sushibar_ChefChecker : public eng::Component {
 public:
  void Read(eng::FieldReader& reader) override;
  void Awake() override { SetUpdating(false); }

  void AddEnterObject(Sushibar_FoodObject* plate);
  void RemoveEnterObject(Sushibar_FoodObject* plate);
  // The first empty plate within reach, or null.
  Sushibar_FoodObject* GetRailBlank() const;
  // What a chef with a finished dish calls: puts a dish of `sushiType` on an empty plate
  // within reach, flying in from `start` (the chef's hand). False when every plate within
  // reach carries a dish (or none is there); the chef keeps the dish and tries again later.
  bool TryPutFood(PickupObjectType sushiType, glm::vec3 start);
  // The station this checker serves.
  Sushibar* Bar() const;

  eng::Ref<Sushibar> m_sushibar;
  std::vector<eng::Ref<Sushibar_FoodObject>> enterObjectList;
};

class Sushibar_ChefChecker_Conveyor : public Sushibar_ChefChecker, public RailSensor {
 public:
  void Read(eng::FieldReader& reader) override;
  void OnEnable() override;
  void OnDisable() override;
  void OnPlateEnter(Sushibar_FoodObject_Conveyor& plate) override;
  void OnPlateExit(Sushibar_FoodObject_Conveyor& plate) override;

 private:
  eng::Ref<Sushibar_ConveyorBelt> m_belt;
};

// A table chef's plates are its table's own; nothing passes by.
class Sushibar_ChefChecker_Table : public Sushibar_ChefChecker {};

class Sushibar_EatChecker : public eng::Component {
 public:
  void Read(eng::FieldReader& reader) override;
  void Awake() override { SetUpdating(false); }

  // Offers the plate's dish to the chair: taken when the chair's eater wants food.
  void Eat(Sushibar_FoodObject& plate, bool fly);
  Sushibar* Bar() const;

  eng::Ref<ChairSeat> m_sushibarChair;
  eng::Ref<Sushibar> m_sushibar;
};

class Sushibar_EatChecker_Conveyor : public Sushibar_EatChecker, public RailSensor {
 public:
  Sushibar_EatChecker_Conveyor();
  void Read(eng::FieldReader& reader) override;
  void OnEnable() override;
  void OnDisable() override;
  void OnPlateEnter(Sushibar_FoodObject_Conveyor& plate) override;

 private:
  eng::Ref<Sushibar_ConveyorBelt> m_belt;
};

}  // namespace game
