#pragma once
// A chair at an eating station. It is free while it has no customer, reserved the moment a
// customer is sent to it, occupied (Sit) when he sits down and busy (Eat) while a dish is
// being eaten. The station offers dishes to the chair; the chair hands each one to its
// customer, waits the eating time, charges him and puts the dirty plate on its pile.
//
// JSON: { "type": "ChairSeat", "m_no": 1, "m_dishStack": "Dishes", "m_npcTransform": "Stand",
//         "m_seatTransform": "Seat", "m_foodTransform": "Food" }
// every field optional: without the transforms the chair's own object serves.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/object.h"
#include "game/characters/customers/customer_seat.h"
#include "game/items/pickup_object_type.h"
#include "game/sushibar/food_eater.h"

namespace eng {
class Transform;
}

namespace game {

class ChairDishObjectStack;
class PickupObject;
class Sushibar;
class Sushibar_FoodObject;

class ChairSeat : public CustomerSeat, public FoodEater {
 public:
  // The station's way of serving a chair: takes the dish on the plate (Sushibar::EatAction).
  using EatAction = std::function<void(ChairSeat&, Sushibar_FoodObject&, bool fly)>;

  void Read(eng::FieldReader& reader) override;
  void Start() override;

  // Called by the owning station; the dish pile is built from the save once per chair.
  virtual void Initialize(EatAction eatAction);
  // Offers a dish to the seated customer; a full dish pile refuses it.
  void SetTargetFood(Sushibar_FoodObject& food, bool fly);
  // Takes the dish off the plate: at once, or after a flight of `moveCurveTime` seconds.
  void Eating(Sushibar_FoodObject& food, bool fly, float moveCurveTime);
  // The dish is in front of the customer: he eats for EatTime_A (TunaEatTime for a tuna).
  virtual void Eating(PickupObjectType sushiType, std::vector<PickupObject*> foods);
  // The reserved customer sits down.
  void Seat();
  // The customer has got up: the chair is free and the next customer in line comes.
  virtual void LeaveChair();
  // Puts the customer where he stands to get up and frees the chair.
  void StandUp();
  // The station moved the chair (a growing table).
  virtual void PositionChange() {}
  // Asked every frame while the seated customer waits for a dish: a chair with its own plate
  // offers a dish that has landed there. Conveyor chairs are served by the belt instead.
  virtual void ServeWaitingFood() {}
  // The station that owns the chair, where the chair knows it (table chairs).
  virtual game::Sushibar* Station() const { return nullptr; }

  // FoodEater
  bool WantsFood() const override;
  void TakeFood(Sushibar_FoodObject& food, bool fly, float moveCurveTime) override;

  bool Eat() const { return m_eat; }
  bool Sit() const { return m_sit; }
  // The dish pile is full.
  bool Max() const;
  int32_t No() const { return m_no; }
  ChairDishObjectStack* ObjectStack() const { return m_dishStack.get(); }
  eng::Transform* NPCTransform() const;
  eng::Transform* SeatTransform() const;
  eng::Transform* FoodTransform() const;

  int32_t m_no = 0;
  eng::Ref<ChairDishObjectStack> m_dishStack;
  eng::Ref<eng::GameObject> m_npcTransform;
  eng::Ref<eng::GameObject> m_seatTransform;
  eng::Ref<eng::GameObject> m_foodTransform;

 protected:
  // The pile of a chair is rebuilt from its saved count exactly once.
  void InitializeDishStack();
  // Back from eating: the dirty plate onto the pile, the pieces back to the pool.
  void ClearFoods(const std::vector<eng::Ref<PickupObject>>& foods);

  EatAction m_eatAction;
  bool m_eat = false;
  bool m_sit = false;
  bool m_dishStackReady = false;
};

}  // namespace game
