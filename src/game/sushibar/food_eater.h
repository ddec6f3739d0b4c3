#pragma once

namespace game {

// The side of a chair that eats. A conveyor bar offers a dish to a chair whenever a full plate
// passes the chair's eat checker; whether anybody there wants it, and what happens to the dish
// afterwards (the flight to the customer, the eating time, the bill, the dirty plate), belongs
// to the chair and its customer, not to the bar.
//
// Implement it on a component of the seated customer's object, on the ChairSeat itself, or on
// another component of the chair's object; FindFoodEater looks in that order.
class ChairSeat;
class Sushibar_FoodObject;

class FoodEater {
 public:
  virtual ~FoodEater() = default;

  // A customer sits, is not eating, and the chair's dirty plate pile has room. Asked every
  // time a full plate enters the chair's eat checker.
  virtual bool WantsFood() const = 0;

  // Takes the dish off the plate: must call `food.SetEat(...)`, which hands over the items and
  // empties the plate, then flies the dish in over `moveCurveTime` seconds when `fly`. When
  // the dish has been eaten, call Sushibar::FoodEaten(kind) so the saved list of dishes out on
  // the stations loses it.
  virtual void TakeFood(Sushibar_FoodObject& food, bool fly, float moveCurveTime) = 0;
};

// The eater serving this chair, or null.
FoodEater* FindFoodEater(ChairSeat& chair);

}  // namespace game
