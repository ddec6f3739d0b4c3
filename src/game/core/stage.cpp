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
#include "game/stations/pay_to_open.h"
#include "game/stations/port_controller.h"
#include "game/sushibar/sushibar.h"
#include "game/sushibar/sushibar_table_tuna.h"
#include "game/sushibar/table_buffet.h"
#include "game/tutorial/tutorial.h"

namespace game {

using eng::log::Error;
using eng::log::Info;

namespace {

const char* CharacterTypeName(int t) {
  static const char* kNames[] = {"Normal", "Fishing", "Cooking", "Counter", "Serving"};
  return t >= 0 && t <= 4 ? kNames[t] : "None";
}

template <class V>
const V& Require(const game::OrderedMap<int, V>& map, int key, const char* what) {
  if (const V* v = map.Find(key)) return *v;
  throw std::out_of_range(fmt::format("no {} with number {}", what, key));
}

eng::Transform* TransformOf(const eng::Component* c) {
  if (!c) throw std::out_of_range("the target object is gone");
  return &c->gameObject()->transform();
}

}  // namespace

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

void Stage::Initialize() {
  // The walkable floor comes first: every agent of the stage plans on it.
  if (auto* surface = gameObject()->GetComponentInChildren<eng::NavMeshSurface>(true)) surface->Build();
  // 1. The player's character and the port.
  if (game::PlayerController* p = playerController.get()) p->Initialize();
  if (PortController* port = portContoller.get()) port->Initialize();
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
  for (auto& z : payToOpenList)
    if (PayToOpen* p = z.get()) p->Initialize(ud->GetRemainMoney(p->m_no));
  // 9. Seats.
  for (auto& [no, seat] : fishingSeatDictionary)
    if (FishingSeat* s = seat.get()) s->Initialize();
  for (auto& [no, seat] : counterSeatDictionary)
    if (CounterSeat* s = seat.get()) s->Initialize();
  // 10. Eating stations and farms.
  for (size_t i = 0; i < sushibars.size(); ++i)
    if (Sushibar* b = sushibars[i].get()) b->Initialize(int(i));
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
  ReplayProgress();
  // 14. Menu boards.
  ShowMenus();
  // 15. Part-time workers.
  for (int kind : {1, 2, 4}) NPCGenerateManager::instance()->HirePartTimeNpc(CharacterType(kind));
  // 16. Arm the current step.
  eng::Ref<Stage> self(this);
  GameManager::instance()->Delay(gameObject(), 2.0f, [self] {
    if (self) self->SetStageLv(UserDataManager::instance()->StageLv());
  });
}

void Stage::Clear() {}

void Stage::RegisterZones() {
  for (auto& zoneRef : payToOpenList) {
    PayToOpen* zone = zoneRef.get();
    if (!zone) continue;
    Interaction* it = zone->GetInteraction();
    if (auto* hire = dynamic_cast<HireInteraction*>(it)) {
      auto& byType = upgradeDictionary.GetOrAdd(int(hire->m_npcType)).GetOrAdd(int(hire->m_workerUpgradeType));
      if (!byType.TryAdd(hire->m_workerUpgradeLv, zoneRef))
        Error(fmt::format("Already contains interaction : {}/{}/{}", CharacterTypeName(int(hire->m_npcType)),
                          ToString(hire->m_workerUpgradeType), hire->m_workerUpgradeLv));
    } else if (auto* fp = dynamic_cast<ObjectInteractionFishingPlace*>(it)) {
      if (fishingDictionary.TryAdd(fp->FishingPlaceUpgradeLv(), zoneRef))
        fishingSeatDictionary.TryAdd(fp->FishingPlaceUpgradeLv(), fp->m_fishingSeat);
      else
        Error("Already contains fishing interaction : " + std::to_string(fp->FishingPlaceUpgradeLv()));
    } else if (auto* tuna = dynamic_cast<SushibarInteraction_Tuna*>(it)) {
      if (sushibarTunaDictionary.TryAdd(tuna->SushibarNo(), zoneRef)) {
        chefSeatTunaDictionary.TryAdd(tuna->SushibarNo(), tuna->m_chefSeat);
        chairSeatTunaDictionary.TryAdd(tuna->SushibarNo(), tuna->m_chairs);
      } else {
        Error("Already contains sushibar tuna interaction : " + std::to_string(tuna->SushibarNo()));
      }
    } else if (auto* bar = dynamic_cast<SushibarInteraction*>(it)) {
      if (sushibarDictionary.TryAdd(bar->SushibarNo(), zoneRef)) {
        chefSeatDictionary.TryAdd(bar->SushibarNo(), bar->m_chefSeat);
        chairSeatDictionary.TryAdd(bar->SushibarNo(), bar->m_chairs);
      } else {
        Error("Already contains sushibar interaction : " + std::to_string(bar->SushibarNo()));
      }
    } else if (auto* buffet = dynamic_cast<BuffetInteraction*>(it)) {
      if (sushibarDictionary.TryAdd(buffet->SushibarNo(), zoneRef))
        chefSeatDictionary.TryAdd(buffet->SushibarNo(), buffet->m_chefSeat);
      else
        Error("Already contains sushibar interaction : " + std::to_string(buffet->SushibarNo()));
    } else if (auto* table = dynamic_cast<ObjectInteractionTable*>(it)) {
      if (!buffetTableDictionary.TryAdd(table->TableNo(), zoneRef))
        Error("Already contains table interaction : " + std::to_string(table->TableNo()));
    } else if (auto* counter = dynamic_cast<ObjectInteractionCounter*>(it)) {
      if (counterDictionary.TryAdd(counter->CounterUpgradeLv(), zoneRef))
        counterSeatDictionary.TryAdd(counter->CounterUpgradeLv(), counter->m_counterSeat);
      else
        Error("Already contains counter interaction : " + std::to_string(counter->CounterUpgradeLv()));
    } else if (auto* washer = dynamic_cast<ObjectInteractionDishWasher*>(it)) {
      if (!dishWasherDictionary.TryAdd(washer->DishWasherUpgradeLv(), zoneRef))
        Error("Already contains dishwasher interaction : " + std::to_string(washer->DishWasherUpgradeLv()));
    } else if (auto* branch = dynamic_cast<ObjectInteractionFarmBranch*>(it)) {
      if (branchDictionary.TryAdd(branch->FarmBranchUpgradeLv(), zoneRef))
        farmBranchDictionary.TryAdd(branch->FarmBranchUpgradeLv(), branch->m_farmBranch);
      else
        Error("Already contains farm branch interaction : " + std::to_string(branch->FarmBranchUpgradeLv()));
    } else if (auto* radish = dynamic_cast<ObjectInteractionFarmRadish*>(it)) {
      if (radishDictionary.TryAdd(radish->FarmRadishUpgradeLv(), zoneRef))
        farmRadishDictionary.TryAdd(radish->FarmRadishUpgradeLv(), radish->m_farmRadish);
      else
        Error("Already contains farm radish interaction : " + std::to_string(radish->FarmRadishUpgradeLv()));
    }
  }
}

eng::Transform* Stage::GetTarget(const std::string& target) {
  try {
    return ResolveTarget(target);
  } catch (const std::exception& e) {
    Error(e.what());
    Error(target);
    return nullptr;
  }
}

eng::Transform* Stage::ResolveTarget(const std::string& target) {
  if (target.empty()) throw std::invalid_argument("no target name");
  if (target == "Player") {
    if (!PlayerTransform()) throw std::out_of_range("the stage has no player");
    return PlayerTransform();
  }
  if (target == "Travel") return TransformOf(travel.get());
  if (target == "Ship") {
    PortController* port = portContoller.get();
    eng::Transform* ship = port ? port->Ship() : nullptr;
    if (!ship) throw std::out_of_range("no ship is in use at the port");
    return ship;
  }
  std::vector<std::string> parts;
  size_t start = 0;
  while (true) {
    size_t us = target.find('_', start);
    parts.push_back(target.substr(start, us == std::string::npos ? std::string::npos : us - start));
    if (us == std::string::npos) break;
    start = us + 1;
  }
  if (parts.size() < 2) throw std::invalid_argument("a target name is a kind and a number joined by \"_\"");
  auto number = [&](size_t i) {
    if (i >= parts.size()) throw std::out_of_range("the target name lacks its number " + std::to_string(i));
    const std::string& s = parts[i];
    size_t used = 0;
    int n = 0;
    try {
      n = std::stoi(s, &used);
    } catch (const std::exception&) {
      used = 0;
    }
    if (s.empty() || used != s.size()) throw std::invalid_argument("\"" + s + "\" is not a number");
    return n;
  };
  const std::string& kind = parts[0];
  auto zone = [&](const game::OrderedMap<int, eng::Ref<PayToOpen>>& map, int key, const char* what) {
    return TransformOf(Require(map, key, what).get());
  };
  auto upgrade = [&](int npc, WorkerUpgradeType type, int lv) {
    const auto* byNpc = upgradeDictionary.Find(npc);
    const auto* byType = byNpc ? byNpc->Find(int(type)) : nullptr;
    if (!byType) throw std::out_of_range(fmt::format("no {} zone for {}", ToString(type), CharacterTypeName(npc)));
    return TransformOf(Require(*byType, lv, "upgrade zone").get());
  };
  struct UpgradeKind {
    const char* word;
    int npc;
    WorkerUpgradeType type;
    int levelOffset;
  };
  static const UpgradeKind kUpgrades[] = {
      {"FishHire", 1, WorkerUpgradeType::Hire, 0},
      {"CookHire", 2, WorkerUpgradeType::Hire, 0},
      {"CounterHire", 3, WorkerUpgradeType::Hire, 0},
      {"ServingHire", 4, WorkerUpgradeType::Hire, 0},
      {"FishSpeed", 1, WorkerUpgradeType::FishingSpeedUp, 1},
      {"FishStorage", 1, WorkerUpgradeType::FishingStorageUp, 1},
      {"CookSpeed", 2, WorkerUpgradeType::CookSpeedUp, 1},
      {"CookStorage", 2, WorkerUpgradeType::CookStorageUp, 1},
      {"ServingSpeed", 4, WorkerUpgradeType::ServingSpeedUp, 1},
      {"ServingCarry", 4, WorkerUpgradeType::ServingCarryUp, 1},
      {"PlayerSpeed", 0, WorkerUpgradeType::PlayerSpeedUp, 1},
      {"PlayerCarry", 0, WorkerUpgradeType::PlayerCarryUp, 1},
  };
  for (const auto& u : kUpgrades)
    if (kind == u.word) return upgrade(u.npc, u.type, number(1) + u.levelOffset);
  if (kind == "FishingPlace") return zone(fishingDictionary, number(1), "fishing place");
  if (kind == "FishingSeat") return TransformOf(Require(fishingSeatDictionary, number(1), "fishing seat").get());
  if (kind == "SushibarPay") return zone(sushibarDictionary, number(1), "sushi bar zone");
  if (kind == "Sushibar") {
    int n = number(1);
    if (n < 1 || size_t(n) > sushibars.size()) throw std::out_of_range("no sushi bar " + std::to_string(n));
    return TransformOf(sushibars[size_t(n - 1)].get());
  }
  if (kind == "ChefSeat") return TransformOf(Require(chefSeatDictionary, number(1), "chef seat").get());
  if (kind == "ChairSeat") {
    const auto& chairs = Require(chairSeatDictionary, number(1), "sushi bar");
    int m = number(2);
    if (m < 1 || size_t(m) > chairs.size()) throw std::out_of_range("no chair " + std::to_string(m));
    return TransformOf(chairs[size_t(m - 1)].get());
  }
  if (kind == "SushibarTunaPay") return zone(sushibarTunaDictionary, number(1), "tuna table zone");
  if (kind == "SushibarTuna") {
    int n = number(1);
    if (n < 1 || size_t(n) > sushibarTunas.size()) throw std::out_of_range("no tuna table " + std::to_string(n));
    return TransformOf(sushibarTunas[size_t(n - 1)].get());
  }
  if (kind == "ChefSeatTuna") return TransformOf(Require(chefSeatTunaDictionary, number(1), "tuna chef seat").get());
  if (kind == "Counter") return zone(counterDictionary, number(1), "counter zone");
  if (kind == "CounterSeat") return TransformOf(Require(counterSeatDictionary, number(1), "counter seat").get());
  if (kind == "DishWasher") return zone(dishWasherDictionary, number(1), "dishwasher zone");
  if (kind == "Table") return zone(buffetTableDictionary, number(1), "table zone");
  if (kind == "FarmBranchPay") return zone(branchDictionary, number(1), "branch farm zone");
  if (kind == "FarmRadishPay") return zone(radishDictionary, number(1), "radish farm zone");
  if (kind == "FarmBranch") return TransformOf(Require(farmBranchDictionary, number(1), "branch farm").get());
  if (kind == "FarmRadish") return TransformOf(Require(farmRadishDictionary, number(1), "radish farm").get());
  return nullptr;
}

CounterSeat* Stage::Counter(int no) const { return Require(counterSeatDictionary, no, "counter seat").get(); }

FishingSeat* Stage::GetBlankFishing() const {
  for (auto& [no, seat] : fishingSeatDictionary)
    if (FishingSeat* s = seat.get(); s && s->gameObject()->activeInHierarchy() && !s->HasWorker()) return s;
  return nullptr;
}

FishingSeat* Stage::GetBlankFishing(int no) const {
  return Require(fishingSeatDictionary, no, "fishing seat").get();
}

CounterSeat* Stage::GetCounterSeat() const {
  for (auto& [no, seat] : counterSeatDictionary)
    if (CounterSeat* s = seat.get(); s && s->gameObject()->activeInHierarchy() && !s->HasWorker()) return s;
  return nullptr;
}

CounterSeat* Stage::GetCounterSeat(int no) const {
  return Require(counterSeatDictionary, no, "counter seat").get();
}

ChefSeat* Stage::GetBlankChefSeat() const {
  ChefSeat* best = nullptr;
  for (auto& b : sushibars)
    if (Sushibar* bar = b.get())
      for (ChefSeat* c : bar->GetBlankChef())
        if (!best || c->StackCount() > best->StackCount()) best = c;
  return best;
}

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

int Stage::GetChairCount() const {
  int count = 0;
  for (auto& b : sushibars)
    if (Sushibar* bar = b.get()) count += bar->ChairCount();
  for (auto& b : buffetTables)
    if (Sushibar* bar = b.get()) count += bar->ChairCount();
  return count;
}

}  // namespace game
