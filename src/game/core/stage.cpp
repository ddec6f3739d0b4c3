/*
 * Brings a restaurant up in a fixed order and answers look-ups over its stations. Initialize
 * builds the floor, resets the upgrade levels, files the zones in the registry, restores the saved
 * state and, after a delay, arms the current progress step. Later steps read what earlier ones
 * fill in, so the order matters. The finders then serve the running game: those that take a seat
 * number read the registry's books or count through free seats, and the others scan for a free
 * seat. GetTarget turns the names used in the design table into transforms.
 */
#include "game/core/stage.h"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/nav/nav_mesh_surface.h"
#include "game/characters/player/player_controller.h"
#include "engine/templates/field_reader.h"
#include "game/characters/customers/chair_seat.h"
#include "game/characters/customers/npc_generate_manager.h"
#include "game/characters/customers/path_controller.h"
#include "game/characters/serving/serving_controller.h"
#include "game/core/camera_follow.h"
#include "game/core/game_env.h"
#include "game/core/game_manager.h"
#include "game/core/menu.h"
#include "game/core/stage_restore.h"
#include "game/core/travel.h"
#include "game/data/data_manager.h"
#include "game/save/user_data_manager.h"
#include "game/stations/chef_seat.h"
#include "game/stations/counter_seat.h"
#include "game/stations/farm.h"
#include "game/stations/fishing_seat.h"
#include "game/stations/hire_interaction.h"
#include "game/stations/interaction.h"
#include "game/ui/hud/ui_in_game.h"
#include "game/ui/indicators/ui_follow.h"
#include "game/stations/pay_to_open.h"
#include "game/stations/port_controller.h"
#include "game/items/tuna_stack.h"
#include "game/sushibar/sushibar.h"
#include "game/sushibar/sushibar_table_tuna.h"
#include "game/sushibar/table_buffet.h"
#include "game/tutorial/tutorial.h"

namespace game {

using eng::log::Error;
using eng::log::Info;

void Stage::Read(eng::FieldReader& r) {
  r.Field("m_buffet", m_buffet);
  r.Ref("pathController", pathController);
  r.Ref("servingController", servingController);
  r.Ref("portContoller", portContoller);
  r.Ref("playerController", playerController);
  r.Ref("travel", travel);
  r.RefList("sushibars", sushibars);
  r.RefList("sushibarTunas", sushibarTunas);
  r.RefList("buffetTables", buffetTables);
  r.RefList("farms", farms);
  r.RefList("menus", menus);
  r.Field("eatFoodCount", eatFoodCount);
  r.Field("vipMoneyList", vipMoneyList);
  r.Field("tunaMoneyList", tunaMoneyList);
  r.RefList("chefSeats", chefSeats);
  r.RefList("chairSeats", chairSeats);
  r.RefList("interactionList", interactionList);
  r.RefList("payToOpenList", payToOpenList);
}

eng::Transform* Stage::PlayerTransform() const {
  game::PlayerController* p = playerController.get();
  return p ? &p->transform() : nullptr;
}

game::PlayerController* Stage::GetPlayerController() const { return playerController.get(); }

PathController* Stage::PathManager() const { return pathController.get(); }
PortController* Stage::GetPortController() const { return portContoller.get(); }

// Needs this stage to be GameManager's CurrentStage already, because the tuna price on a menu
// board is asked through it. The zones are registered before the seat loops, which walk the books
// they fill, and the progress steps are built before ReplayProgress walks them. RefreshSushibarLv
// comes before ShowMenus, since the tuna price depends on the summed level.
void Stage::Initialize() {
  // The walkable floor comes first: every agent of the stage plans on it.
  if (auto* surface = gameObject()->GetComponentInChildren<eng::NavMeshSurface>(true)) surface->Build();
  // 1. The player's character and the port.
  if (game::PlayerController* p = playerController.get()) p->Initialize();
  if (PortController* port = portContoller.get()) {
    port->Initialize();
    // The ship hands over a whole tuna that only a tuna table's board takes; without one,
    // every tuna would cost the player a carrying place for good.
    if (gameObject()->GetComponentsInChildren<TunaStack>(true).empty())
      Error(gameObject()->name + ": the port's ship brings tuna but no tuna table has a tuna pile to take it");
  }
  // 2. Every upgrade level back to 1, silently.
  for (WorkerUpgradeType t : {WorkerUpgradeType::FishingSpeedUp, WorkerUpgradeType::FishingStorageUp,
                              WorkerUpgradeType::CookSpeedUp, WorkerUpgradeType::CookStorageUp,
                              WorkerUpgradeType::ServingCarryUp, WorkerUpgradeType::ServingSpeedUp,
                              WorkerUpgradeType::PlayerCarryUp, WorkerUpgradeType::PlayerSpeedUp})
    SetWorkerUpgrade(t, 1, true);
  // 3. Zones by the kind of what they sell.
  RegisterZones();
  // 4. The progress steps of this stage's design table.
  BuildProgressSteps();
  // 5. The portal waits for its step.
  SetTravel(false);
  // 6. Serving, routes and customer generation.
  if (ServingController* s = servingController.get()) s->Initialize();
  if (PathController* p = pathController.get()) p->Initialize();
  NPCGenerateManager::instance()->RefreshTime();
  NPCGenerateManager::instance()->GenerateNPC = true;
  UserDataManager* ud = UserDataManager::instance();
  ud->BeginWorkerRestore();
  // 7-8. Saved open flags and remaining prices.
  for (auto& i : interactionList)
    if (Interaction* it = i.get()) it->Initialize(ud->IsOpenInteraction(it->m_no));
  // Saved state is looked up by m_no, here and in the interaction loop above, so renumbering a
  // zone makes it pick up the saved price of another number.
  for (auto& z : payToOpenList)
    if (PayToOpen* p = z.get()) p->Initialize(ud->GetRemainMoney(p->m_no));
  // 9. Seats.
  for (auto& [no, seat] : Book(books::fishingSeatDictionary))
    if (FishingSeat* s = seat.get()) s->Initialize();
  for (auto& [no, seat] : Book(books::counterSeatDictionary))
    if (CounterSeat* s = seat.get()) s->Initialize();
  // 10. Eating stations and farms.
  for (size_t i = 0; i < sushibars.size(); ++i)
    if (Sushibar* b = sushibars[i].get()) b->Initialize(int(i));
  // The index starts at 0 again for the tuna tables, so the first sushi bar and the first tuna
  // table are both initialised with 0.
  for (size_t i = 0; i < sushibarTunas.size(); ++i)
    if (Sushibar* b = sushibarTunas[i].get()) b->Initialize(int(i));
  for (auto& f : farms)
    if (Farm* farm = f.get()) farm->Initialize();
  // 11.
  RefreshSushibarLv();
  // 12. The customers, dishes and fish that were in progress (group B always starts empty).
  RestoreStageContents(*this);
  // 13. The stage level, the finished steps replayed, later zones hidden.
  StageLv = ud->StageLv();
  Info("StageLv : " + std::to_string(StageLv));
  // Has to follow the assignment of StageLv, which divides finished steps from later ones. With
  // the default level of 1 no step would count as finished and the zones of all steps would be
  // hidden.
  ReplayProgress();
  // 14. Menu boards.
  ShowMenus();
  // 15. Part-time workers.
  for (int kind : {1, 2, 4}) NPCGenerateManager::instance()->HirePartTimeNpc(CharacterType(kind));
  // 16. Arm the current step.
  eng::Ref<Stage> self(this);
  // The stage may be gone when the delay ends, so the callback holds a Ref and tests it. It reads
  // the level from the save again instead of capturing it, so a level reached during the delay is
  // the one that gets armed.
  GameManager::instance()->Delay(gameObject(), 2.0f, [self] {
    if (self) self->SetStageLv(UserDataManager::instance()->StageLv());
  });
  // 17. The HUD's interaction gauge rides over this stage's player.
  if (UIInGame* hud = UIInGame::existing())
    if (UIInteraction* gauge = hud->UIInteraction_()) gauge->Initialize(PlayerTransform());
}

void Stage::Clear() {}

// Clears the registry first so that a second call does not file the zones twice. The list order of
// payToOpenList becomes the order of the books, and so decides which free seat the finders return
// first. A zone without an interaction is not filed.
void Stage::RegisterZones() {
  m_registry.Clear();
  for (auto& zoneRef : payToOpenList)
    if (PayToOpen* zone = zoneRef.get())
      if (Interaction* it = zone->GetInteraction()) it->RegisterIn(m_registry, zoneRef);
}

const StageRegistry& RegistryOf(const Stage& stage) { return stage.Registry(); }

// Each list is given as a pointer to member, so one entry serves whichever stage is passed to the
// resolver.
void Stage::AddTargets(StageTargets& t) {
  t.Add("Sushibar", &Stage::sushibars, "sushi bar");
  t.Add("SushibarTuna", &Stage::sushibarTunas, "tuna table");
}

// Turns the exceptions of ResolveTarget into two log lines, the reason and the name asked for, and
// a null result. Callers therefore have to test for null, as BuildProgressSteps does.
eng::Transform* Stage::GetTarget(const std::string& target) {
  try {
    return ResolveTarget(target);
  } catch (const std::exception& e) {
    Error(e.what());
    Error(target);
    return nullptr;
  }
}

// The words Player, Travel and Ship are compared whole before the name is parsed; the rest goes by
// its kind to the shared resolvers. A missing player or ship throws, so that GetTarget can log the
// reason.
eng::Transform* Stage::ResolveTarget(const std::string& target) {
  if (target.empty()) throw std::invalid_argument("no target name");
  if (target == "Player") {
    if (!PlayerTransform()) throw std::out_of_range("the stage has no player");
    return PlayerTransform();
  }
  if (target == "Travel") return TargetTransform(travel.get());
  if (target == "Ship") {
    PortController* port = portContoller.get();
    eng::Transform* ship = port ? port->Ship() : nullptr;
    if (!ship) throw std::out_of_range("no ship is in use at the port");
    return ship;
  }
  // A kind that has no resolver gives null without an exception, so GetTarget logs nothing for it
  // and the caller has to report it.
  const TargetName name(target);
  const StageTargets::Resolver* resolve = StageTargets::Shared().Find(name.Kind());
  return resolve ? (*resolve)(*this, name) : nullptr;
}

CounterSeat* Stage::Counter(int no) const { return RequireEntry(Book(books::counterSeatDictionary), no, "counter seat").get(); }

// Returns the first seat in registration order that is active in the scene and has no worker, so
// seats fill in that order. Null means that none is free.
FishingSeat* Stage::GetBlankFishing() const {
  for (auto& [no, seat] : Book(books::fishingSeatDictionary))
    if (FishingSeat* s = seat.get(); s && s->gameObject()->activeInHierarchy() && !s->HasWorker()) return s;
  return nullptr;
}

// Looks the seat up by its number alone: unlike the form without an argument, it does not ask
// whether the seat is active or already has a worker.
FishingSeat* Stage::GetBlankFishing(int no) const {
  return RequireEntry(Book(books::fishingSeatDictionary), no, "fishing seat").get();
}

// Picks by the same rule as GetBlankFishing, first active and unoccupied in registration order,
// over the counter seats.
CounterSeat* Stage::GetCounterSeat() const {
  for (auto& [no, seat] : Book(books::counterSeatDictionary))
    if (CounterSeat* s = seat.get(); s && s->gameObject()->activeInHierarchy() && !s->HasWorker()) return s;
  return nullptr;
}

CounterSeat* Stage::GetCounterSeat(int no) const {
  return RequireEntry(Book(books::counterSeatDictionary), no, "counter seat").get();
}

// Compares the free chef seats of all sushi bars and takes the one with the highest StackCount.
// The comparison is strict, so a tie keeps the earlier seat: counts of 2, 5 and 5 give the second.
// Tuna tables are left to GetBlankTunaChefSeat.
ChefSeat* Stage::GetBlankChefSeat() const {
  ChefSeat* best = nullptr;
  for (auto& b : sushibars)
    if (Sushibar* bar = b.get())
      for (ChefSeat* c : bar->GetBlankChef())
        if (!best || c->StackCount() > best->StackCount()) best = c;
  return best;
}

// Here the number is a place, counted from 1, in the list of seats free at this moment, not a
// fixed seat number. With two free seats at the first bar and three at the second, 3 gives the
// second bar's first free seat, while 0 and 6 give null. The same number can mean another seat
// once one is taken.
ChefSeat* Stage::GetBlankChefSeat(int no) const {
  std::vector<ChefSeat*> all;
  for (auto& b : sushibars)
    if (Sushibar* bar = b.get())
      for (ChefSeat* c : bar->GetBlankChef()) all.push_back(c);
  return no >= 1 && size_t(no) <= all.size() ? all[size_t(no - 1)] : nullptr;
}

ChefSeat* Stage::GetBlankTunaChefSeat() const {
  for (auto& b : sushibarTunas)
    if (Sushibar* bar = b.get())
      for (ChefSeat* c : bar->GetBlankChef()) return c;
  return nullptr;
}

// Gathers the free chairs of the sushi bars, tuna tables and buffet tables into one list and draws
// from it, so a bar with more free chairs is chosen more often. The empty list returns before the
// draw, as there would be no index to draw.
ChairSeat* Stage::GetSushibarChair() const {
  std::vector<ChairSeat*> free;
  auto collect = [&](const Sushibar* bar) {
    if (!bar) return;
    for (ChairSeat* c : bar->GetBlankChair()) free.push_back(c);
  };
  for (auto& b : sushibars) collect(b.get());
  for (auto& b : sushibarTunas) collect(b.get());
  for (auto& b : buffetTables) collect(b.get());
  if (free.empty()) return nullptr;
  return free[size_t(const_cast<Stage*>(this)->scene().random().Range(0, int(free.size())))];
}

// Adds up the sushi bars and the buffet tables. The tuna tables are not in this count, although
// GetSushibarChair does offer their chairs.
int Stage::GetChairCount() const {
  int count = 0;
  for (auto& b : sushibars)
    if (Sushibar* bar = b.get()) count += bar->ChairCount();
  for (auto& b : buffetTables)
    if (Sushibar* bar = b.get()) count += bar->ChairCount();
  return count;
}

}  // namespace game
