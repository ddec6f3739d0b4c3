#include "engine/templates/component_registry.h"
#include "game/characters/customers/buffet_line.h"
#include "game/characters/customers/chair_seat.h"
#include "game/characters/customers/chair_seat_buffet.h"
#include "game/characters/customers/path_controller_buffet.h"
#include "game/characters/customers/path_controller.h"
#include "game/characters/serving/serving_controller.h"
#include "game/core/game_components.h"
#include "game/core/menu.h"
#include "game/stations/chef_seat.h"
#include "game/stations/chef_seat_buffet.h"
#include "game/stations/counter_seat.h"
#include "game/stations/farm.h"
#include "game/stations/fishing_seat.h"
#include "game/stations/hire_interaction.h"
#include "game/stations/interaction.h"
#include "game/stations/pay_to_open.h"
#include "game/stations/port_controller.h"
#include "game/sushibar/sushibar.h"
#include "game/sushibar/sushibar_buffet.h"
#include "game/sushibar/sushibar_table_tuna.h"
#include "game/sushibar/table_buffet.h"

namespace game {

void RegisterStationsComponents(eng::ComponentRegistry& r) {
  r.Register<Interaction>("Interaction");
  r.Register<ObjectInteraction>("ObjectInteraction");
  r.Register<ObjectInteractionCounter>("ObjectInteractionCounter");
  r.Register<ObjectInteractionDishWasher>("ObjectInteractionDishWasher");
  r.Register<ObjectInteractionFarmBranch>("ObjectInteractionFarmBranch");
  r.Register<ObjectInteractionFarmRadish>("ObjectInteractionFarmRadish");
  r.Register<ObjectInteractionFishingPlace>("ObjectInteractionFishingPlace");
  r.Register<ObjectInteractionTable>("ObjectInteractionTable");
  r.Register<SushibarInteraction>("SushibarInteraction");
  r.Register<SushibarInteraction_Tuna>("SushibarInteraction_Tuna");
  r.Register<BuffetInteraction>("BuffetInteraction");
  r.Register<HireInteraction>("HireInteraction");
  r.Register<PayToOpen>("PayToOpen");
  r.Register<FishingSeat>("FishingSeat");
  r.Register<ChefSeat>("ChefSeat");
  r.Register<ChefSeat_Buffet>("ChefSeat_Buffet");
  r.Register<ChefSeat_TunaBuffet>("ChefSeat_TunaBuffet");
  r.Register<CounterSeat>("CounterSeat");
  r.Register<ChairSeat>("ChairSeat");
  r.Register<ChairSeat_Buffet>("ChairSeat_Buffet");
  r.Register<BuffetLine>("BuffetLine");
  r.Register<PathController>("PathController");
  r.Register<PathController_Buffet>("PathController_Buffet");
  r.Register<ServingController>("ServingController");
  r.Register<PortController>("PortController");
  r.Register<Farm_Branch>("Farm_Branch");
  r.Register<Farm_Radish>("Farm_Radish");
  r.Register<Sushibar>("Sushibar");
  r.Register<Sushibar_TableTuna>("Sushibar_TableTuna");
  r.Register<Table_Buffet>("Table_Buffet");
  r.Register<Sushibar_Buffet>("Sushibar_Buffet");
  r.Register<Sushibar_TableTunaBuffet>("Sushibar_TableTunaBuffet");
  r.Register<Menu>("Menu");
}

}  // namespace game
