/*
 * Makes the component types used for customers, their queues, seats and routes known to the
 * registry it is handed; it keeps no state, and its whole work is one run of Register calls.
 */
#include "game/characters/customers/customers_components.h"

#include "game/characters/customers/chair_seat.h"
#include "game/characters/customers/buffet_line.h"
#include "game/characters/customers/chair_seat_buffet.h"
#include "game/characters/customers/chair_seat_table.h"
#include "game/characters/customers/path_controller_buffet.h"
#include "game/characters/customers/customer_controller.h"
#include "game/characters/customers/customer_seat.h"
#include "game/characters/customers/npc_generate_manager.h"
#include "game/characters/customers/path_controller.h"
#include "game/characters/customers/waiting_line.h"
#include "game/core/game_components.h"

namespace game {

void RegisterCustomersComponents(eng::ComponentRegistry& r) {
  Register<CustomerContoller>(r);
  Register<NPCGenerateManager>(r);
  Register<PathData>(r);
  // VisitLine, WaitingLine and CounterWaitingLine are registered too, although PathController also
  // adds them to objects in code.
  Register<VisitLine>(r);
  Register<WaitingLine>(r);
  Register<CounterWaitingLine>(r);
  Register<VIPSeat>(r);
  Register<ChairSeat>(r);
  Register<PathController>(r);
  Register<ChairSeat_Buffet>(r);
  Register<ChairSeat_Table>(r);
  Register<BuffetLine>(r);
  Register<PathController_Buffet>(r);
}

}  // namespace game
