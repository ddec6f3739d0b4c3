/*
 * Enters the station, belt, plate and checker types in the component registry.
 */
#include "game/sushibar/sushibar_components.h"

#include "game/core/game_components.h"
#include "game/sushibar/sushibar.h"
#include "game/sushibar/sushibar_buffet.h"
#include "game/sushibar/sushibar_table.h"
#include "game/sushibar/sushibar_table_tuna.h"
#include "game/sushibar/table_buffet.h"
#include "game/sushibar/sushibar_checkers.h"
#include "game/sushibar/sushibar_conveyor.h"
#include "game/sushibar/sushibar_conveyor_belt.h"
#include "game/sushibar/sushibar_food_object.h"

namespace game {

// Each call covers just the type it names, so bases such as Sushibar and Sushibar_EatChecker have
// lines of their own beside the types derived from them. A new component of this group needs its
// header included above and a line here.
void RegisterSushibarComponents(eng::ComponentRegistry& r) {
  Register<Sushibar>(r);
  Register<Sushibar_Table>(r);
  Register<Sushibar_TableTuna>(r);
  Register<Table_Buffet>(r);
  Register<Sushibar_Buffet>(r);
  Register<Sushibar_TableTunaBuffet>(r);
  Register<Sushibar_Conveyor>(r);
  Register<Sushibar_ConveyorBelt>(r);
  Register<Sushibar_FoodObject>(r);
  Register<Sushibar_FoodObject_Conveyor>(r);
  Register<Sushibar_ChefChecker>(r);
  Register<Sushibar_ChefChecker_Conveyor>(r);
  Register<Sushibar_ChefChecker_Table>(r);
  Register<Sushibar_EatChecker>(r);
  Register<Sushibar_EatChecker_Conveyor>(r);
}

}  // namespace game
