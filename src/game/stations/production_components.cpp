/*
 * Fills the component registry with the production line's types, each under an explicit name; that
 * string, not the class name, is the key it is registered with.
 */
#include "game/stations/production_components.h"

#include "game/stations/chef_seat.h"
#include "game/stations/chef_seat_table.h"
#include "game/stations/cook_object_stack.h"
#include "game/stations/farm_object_stack.h"
#include "game/stations/counter_seat.h"
#include "game/stations/fish_object_stack.h"
#include "game/stations/fishing_seat.h"
#include "game/stations/port_controller.h"
#include "game/stations/ship.h"

namespace game {

void RegisterProductionComponents(eng::ComponentRegistry& r) {
  // The name is passed apart from the type, so renaming a class leaves its key as it was, and
  // changing a string breaks the link to templates that use the old one.
  r.Register<FishingSeat>("FishingSeat");
  r.Register<ChefSeat>("ChefSeat");
  r.Register<ChefSeat_Conveyor>("ChefSeat_Conveyor");
  r.Register<ChefSeat_Table>("ChefSeat_Table");
  r.Register<ChefSeat_Tuna>("ChefSeat_Tuna");
  r.Register<CounterSeat>("CounterSeat");
  r.Register<IngredientsObjectStack>("IngredientsObjectStack");
  r.Register<FishObjectStack>("FishObjectStack");
  r.Register<AdsObjectStack>("AdsObjectStack");
  r.Register<CookObjectStack>("CookObjectStack");
  r.Register<FarmObjectStack>("FarmObjectStack");
  r.Register<PortController>("PortController");
  r.Register<ShipRoute>("ShipRoute");
  r.Register<Ship>("Ship");
}

}  // namespace game
