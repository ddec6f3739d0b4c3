#pragma once
// Base of every eating station: a conveyor bar, a table, a tuna table, a buffet. A station
// has a level (the number of segments built), the chef seats that put dishes on it and the
// chairs that take dishes off it.
//
// A chef with a finished dish calls CookAction with a free plate of the station; a chair
// whose customer wants a dish is served through EatAction. Both keep the saved list of dishes
// out on the stations equal to what is really out there.
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "game/items/pickup_object_type.h"

namespace game {

class ChefSeat;
class ChairSeat;
class Stage;
class Sushibar_FoodObject;

class Sushibar : public eng::Component {
 public:
  // How long a dish flies from the chef's hand to a plate, or from a plate to a customer.
  static constexpr float kDishFlyTime = 0.6f;

  void Read(eng::FieldReader& reader) override;
  void Awake() override { SetUpdating(false); }

  // Called by the stage for every station in array order; `index` is 0-based.
  virtual void Initialize(int index);
  // Puts saved dishes back, taking them from the front of `sushiTypeList`; what does not fit
  // is left for the next station. The saved list itself is not changed.
  virtual void Load_SetFood(std::vector<int32_t>& sushiTypeList) {}
  // Lays the station out for its level; `init` when rebuilding at load (no effects).
  virtual void SetSushibarScale(bool init) {}
  // Registering twice is harmless.
  virtual void RegistChair(ChairSeat* chair);
  virtual void RegistChef(ChefSeat* chef);

  // A chair takes the dish on `food`: its eater takes the items, and the plate is empty.
  virtual void EatAction(ChairSeat* chair, Sushibar_FoodObject& food, bool fly);
  // A chef puts a dish of `sushiType` on `food`, flying in from the world point `start`.
  // Refused (false, nothing changes) when `food` is null or already carries a dish.
  virtual bool CookAction(PickupObjectType sushiType, Sushibar_FoodObject* food, glm::vec3 start);

  // Raises the level with its effects (the station grows, the stage's sum of levels is
  // refreshed); a value not above the current level is ignored.
  void SetLevel(int level);
  // Stores a level without any effect.
  void SetLv(int level) { m_sushibarLv = level; }
  int SushibarLv() const { return m_sushibarLv; }
  // The station's number in the stage, from 1; 0 before Initialize.
  int No() const { return m_no; }

  // Registered chef seats that are active and free.
  std::vector<ChefSeat*> GetBlankChef() const;
  // Registered chairs without a customer.
  std::vector<ChairSeat*> GetBlankChair() const;
  int ChairCount() const { return int(ChairList.size()); }
  // No dish can come (a tuna table without tuna): its customers stop ordering.
  virtual bool OutOfFood() const { return false; }
  // Its dishes are cut from a whole tuna: a customer restored to it wants one more.
  virtual bool ServesTuna() const { return false; }
  bool HasChair(const ChairSeat* chair) const;

  // The saved list of dishes out on the stations (one entry per dish).
  static void AddFood(PickupObjectType sushiType);
  static void RemoveFood(PickupObjectType sushiType);
  // A customer has finished a dish: it leaves the saved list and counts as eaten.
  static void FoodEaten(PickupObjectType sushiType);
  // Counts a finished dish in the run's figures only (a buffet dish left the saved list
  // when it was taken off the counter).
  static void CountEaten(PickupObjectType sushiType);

  // Authored: the station grows to the other side (tables and buffets).
  bool reverse = false;
  // Set directly by the opening zone when the stage is rebuilt from the save.
  int m_sushibarLv = 0;
  std::vector<eng::Ref<ChefSeat>> m_chefSeatList;
  std::vector<eng::Ref<ChairSeat>> ChairList;

 protected:
  // Whether a cooked dish is shown on its plate (a buffet hides it).
  virtual bool ShowDishOnCook() const { return true; }
  static Stage* CurrentStage();

  int m_no = 0;
};

}  // namespace game
