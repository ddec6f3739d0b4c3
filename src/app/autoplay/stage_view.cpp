/*
 * Takes a snapshot of the running stage: where the player stands, what it carries, the money, two
 * interaction times, and lists of the objects found in the scene by type. Everything is read in
 * one call, so the values belong to the same moment. The view holds plain pointers and owns
 * nothing. No choice is made here: room, distance and need are left to whoever reads the view.
 */
#include "app/autoplay/stage_view.h"

#include "game/characters/customers/path_controller.h"
#include "game/characters/player/player_controller.h"
#include "game/characters/vip/vip_controller.h"
#include "game/core/game_manager.h"
#include "game/core/stage.h"
#include "game/core/variable_manager.h"
#include "game/items/chair_dish_object_stack.h"
#include "game/items/dish_object_stack.h"
#include "game/items/money_object_stack.h"
#include "game/save/user_data_manager.h"
#include "game/stations/chef_seat.h"
#include "game/stations/cook_object_stack.h"
#include "game/stations/counter_seat.h"
#include "game/stations/fish_object_stack.h"
#include "game/stations/fishing_seat.h"
#include "game/stations/pay_to_open.h"
#include "game/stations/ship.h"
#include "game/items/tuna_stack.h"
#include "game/stations/farm_object_stack.h"
#include "game/tutorial/guide_steps.h"

using namespace game;

namespace app {

StageView GatherStageView(eng::Scene& scene) {
  StageView v;
  Stage* stage = GameManager::instance()->CurrentStage.get();
  // The early return hands back a default view, with empty lists and zero counts, so a caller must
  // test `stage` before trusting the rest.
  if (!stage || !stage->PlayerTransform()) return v;
  v.stage = stage;
  v.player = stage->GetPlayerController();
  v.paths = stage->PathManager();
  v.here = stage->PlayerTransform()->position();
  // Without a controller there is no pile and the count stays 0. A `carrying` above zero therefore
  // means that both `player` and `carried` are set, and `carried` can be used after testing the
  // count alone.
  v.carried = v.player ? v.player->CarriedStack() : nullptr;
  v.carrying = v.carried ? v.carried->StackCount() : 0;
  UserDataManager* ud = UserDataManager::instance();
  v.money = ud->Money();
  v.moneyStack = ud->MoneyStack();
  v.vipInteractionTime = VariableManager::instance()->VIPInteractionTime;
  v.guides = scene.FindObjectsOfType<Tutorial_GuideArrow_PayToOpen>();
  v.zones = scene.FindObjectsOfType<PayToOpen>();
  v.counters = scene.FindObjectsOfType<CounterSeat>();
  v.vips = scene.FindObjectsOfType<VIPController>();
  v.moneyPiles = scene.FindObjectsOfType<MoneyObjectStack>();
  v.cookPiles = scene.FindObjectsOfType<CookObjectStack>();
  v.washers = scene.FindObjectsOfType<DishObjectStack>();
  v.chefs = scene.FindObjectsOfType<ChefSeat>();
  v.chairPlates = scene.FindObjectsOfType<ChairDishObjectStack>();
  v.fishPiles = scene.FindObjectsOfType<FishObjectStack>();
  v.fishingSeats = scene.FindObjectsOfType<FishingSeat>();
  v.ships = scene.FindObjectsOfType<Ship>();
  v.tunaBoards = scene.FindObjectsOfType<TunaStack>();
  v.farmPiles = scene.FindObjectsOfType<FarmObjectStack>();
  v.shipInteractionTime = VariableManager::instance()->ShipInteractionTime;
  return v;
}

}  // namespace app
