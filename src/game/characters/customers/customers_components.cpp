#include "game/characters/customers/customers_components.h"

#include "game/characters/customers/chair_seat_table.h"
#include "game/characters/customers/customer_controller.h"
#include "game/characters/customers/customer_seat.h"
#include "game/characters/customers/npc_generate_manager.h"
#include "game/characters/customers/path_controller.h"
#include "game/characters/customers/waiting_line.h"

namespace game {

void RegisterCustomersComponents(eng::ComponentRegistry& r) {
  r.Register<CustomerContoller>("CustomerContoller");
  r.Register<NPCGenerateManager>("NPCGenerateManager");
  r.Register<PathData>("PathData");
  r.Register<VisitLine>("VisitLine");
  r.Register<WaitingLine>("WaitingLine");
  r.Register<CounterWaitingLine>("CounterWaitingLine");
  r.Register<VIPSeat>("VIPSeat");
  r.Register<ChairSeat_Table>("ChairSeat_Table");
}

}  // namespace game
