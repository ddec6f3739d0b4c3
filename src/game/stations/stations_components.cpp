/*
 * Registers the station types through a helper that is given only the type and the registry, with
 * no name at the call. The list contains every type that RegisterProductionComponents registers
 * and adds the interactions, pay zones, buffet seats and farms, so a production type meant for
 * both has to be entered in both.
 */
#include "game/core/game_components.h"
#include "game/stations/chef_seat.h"
#include "game/stations/chef_seat_buffet.h"
#include "game/stations/chef_seat_table.h"
#include "game/stations/farm_object_stack.h"
#include "game/stations/cook_object_stack.h"
#include "game/stations/counter_seat.h"
#include "game/stations/farm.h"
#include "game/stations/fish_object_stack.h"
#include "game/stations/fishing_seat.h"
#include "game/stations/hire_interaction.h"
#include "game/stations/interaction.h"
#include "game/stations/pay_to_open.h"
#include "game/stations/port_controller.h"
#include "game/stations/ship.h"

namespace game {

// What the player buys (interactions, hiring posts, pay zones), the worker seats with their
// piles, the port with its ship, and the farms.
void RegisterStationsComponents(eng::ComponentRegistry& r) {
  Register<Interaction>(r);
  Register<ObjectInteraction>(r);
  Register<ObjectInteractionCounter>(r);
  Register<ObjectInteractionDishWasher>(r);
  Register<ObjectInteractionFarmBranch>(r);
  Register<ObjectInteractionFarmRadish>(r);
  Register<ObjectInteractionFishingPlace>(r);
  Register<ObjectInteractionTable>(r);
  Register<SushibarInteraction>(r);
  Register<SushibarInteraction_Tuna>(r);
  Register<BuffetInteraction>(r);
  Register<HireInteraction>(r);
  Register<PayToOpen>(r);
  Register<FishingSeat>(r);
  // Registration is per exact type: the line for ChefSeat does not cover its variants, so each
  // variant needs its own.
  Register<ChefSeat>(r);
  Register<ChefSeat_Buffet>(r);
  Register<ChefSeat_TunaBuffet>(r);
  Register<ChefSeat_Table>(r);
  Register<ChefSeat_Tuna>(r);
  Register<FarmObjectStack>(r);
  Register<ChefSeat_Conveyor>(r);
  Register<CounterSeat>(r);
  Register<IngredientsObjectStack>(r);
  Register<FishObjectStack>(r);
  Register<AdsObjectStack>(r);
  Register<CookObjectStack>(r);
  // A port depends on all three: its routes refer to ShipRoute components, and the root of its
  // ship template holds a Ship.
  Register<PortController>(r);
  Register<ShipRoute>(r);
  Register<Ship>(r);
  Register<Farm_Branch>(r);
  Register<Farm_Radish>(r);
}

}  // namespace game
