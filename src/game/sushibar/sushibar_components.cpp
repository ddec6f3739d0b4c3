#include "game/sushibar/sushibar_components.h"

#include "game/sushibar/sushibar_checkers.h"
#include "game/sushibar/sushibar_conveyor.h"
#include "game/sushibar/sushibar_conveyor_belt.h"
#include "game/sushibar/sushibar_food_object.h"
#include "game/sushibar/sushibar_table.h"

namespace game {

// "Sushibar", "Sushibar_TableTuna" and "Table_Buffet" are registered with the stations, which
// the stage registry files them beside.
void RegisterSushibarComponents(eng::ComponentRegistry& r) {
  r.Register<Sushibar_Conveyor>("Sushibar_Conveyor");
  r.Register<Sushibar_ConveyorBelt>("Sushibar_ConveyorBelt");
  r.Register<Sushibar_Table>("Sushibar_Table");
  r.Register<Sushibar_FoodObject>("Sushibar_FoodObject");
  r.Register<Sushibar_FoodObject_Conveyor>("Sushibar_FoodObject_Conveyor");
  r.Register<Sushibar_ChefChecker>("Sushibar_ChefChecker");
  r.Register<Sushibar_ChefChecker_Conveyor>("Sushibar_ChefChecker_Conveyor");
  r.Register<Sushibar_ChefChecker_Table>("Sushibar_ChefChecker_Table");
  r.Register<Sushibar_EatChecker>("Sushibar_EatChecker");
  r.Register<Sushibar_EatChecker_Conveyor>("Sushibar_EatChecker_Conveyor");
}

}  // namespace game
