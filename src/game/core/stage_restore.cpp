#include "game/core/stage_restore.h"

#include <algorithm>
#include <cstdint>
#include <exception>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "game/characters/customers/chair_seat.h"
#include "game/characters/customers/customer_controller.h"
#include "game/characters/customers/npc_generate_manager.h"
#include "game/characters/customers/path_controller.h"
#include "game/characters/customers/waiting_line.h"
#include "game/core/game_manager.h"
#include "game/core/game_types.h"
#include "game/core/variable_manager.h"
#include "game/core/stage.h"
#include "game/core/stage_restore_buffet.h"
#include "game/items/pickup_object_manager.h"
#include "game/items/pickup_object_type.h"
#include "game/save/user_data_manager.h"
#include "game/stations/chef_seat.h"
#include "game/stations/cook_object_stack.h"
#include "game/sushibar/sushibar.h"
#include "game/sushibar/sushibar_table_tuna.h"

namespace game {

namespace {

// Left on a stage's object once its contents are back: restoring again would seat every
// saved customer a second time and lay every saved dish twice.
class StageContentsRestored : public eng::Component {
 public:
  void Awake() override { SetUpdating(false); }
};

bool Active(const eng::Component* c) { return c && c->gameObject()->activeInHierarchy(); }

// A customer from the pool, reset for a new visit; null when none can be made.
CustomerContoller* NewCustomer() {
  CustomerContoller* customer = NPCGenerateManager::instance()->CreateCustomerContoller();
  if (customer) customer->Initialize();
  return customer;
}

// The chair a saved entry belongs to. The save keys chairs by their number, so the number
// decides, not the chair's place in the stage's list.
ChairSeat* ChairNumbered(const Stage& stage, int32_t no) {
  for (const auto& ref : stage.chairSeats)
    if (ChairSeat* chair = ref.get(); chair && chair->No() == no) return chair;
  return nullptr;
}

// Seated customers with their bills so far. Done before the queues: if the eating area were
// already open, the customer restored to the front of the queue would be let in at once and
// could take a chair whose saved customer has yet to sit down, overwriting his bill.
void RestoreSeated(Stage& stage, UserDataManager& ud) {
  const std::vector<int32_t> bills = ud.GetSushibarCustomerList();
  for (size_t k = 0; k < bills.size(); ++k) {
    if (bills[k] < 0) continue;
    const int32_t no = int32_t(k + 1);
    ChairSeat* chair = ChairNumbered(stage, no);
    // No such chair, or one of a part not built: nobody can sit there, so the record goes.
    if (!Active(chair)) {
      ud.RemoveSushibarCustomer(no);
      continue;
    }
    // Two chairs authored with one number: the first keeps the record.
    if (chair->HasCustomer()) continue;
    CustomerContoller* customer = NewCustomer();
    if (!customer) {
      ud.RemoveSushibarCustomer(no);
      continue;
    }
    customer->Load_SetSeat(chair, bills[k]);
  }
}

// The entrance queue, front first; the saved count shrinks to the places the stage has.
void RestoreEntranceQueue(PathController* paths, UserDataManager& ud) {
  const int32_t saved = ud.WaitCustomerCount();
  int32_t placed = 0;
  for (WaitingLine* place = paths ? paths->FirstWaitingList() : nullptr; place && placed < saved;
       place = place->Next()) {
    CustomerContoller* customer = NewCustomer();
    if (!customer) break;
    customer->Load_SetSeat(place, 0);
    ++placed;
  }
  if (placed < saved) ud.SetWaitCustomerCount(placed);
}

// The counter queue with each customer's bill, front first; bills beyond the last place go.
void RestoreCounterQueue(PathController* paths, UserDataManager& ud) {
  const std::vector<int32_t> bills = ud.GetWaitCounterCustomerList();
  size_t placed = 0;
  for (WaitingLine* place = paths ? paths->FirstCounterWaitingList() : nullptr; place && placed < bills.size();
       place = place->Next()) {
    CustomerContoller* customer = NewCustomer();
    if (!customer) break;
    customer->Load_SetSeat(place, bills[placed]);
    ++placed;
  }
  if (placed < bills.size()) ud.RemoveWaitCounterCutsomerList(int32_t(placed));
}

// Dishes out on the stations. Every station takes what it can carry from the front of one
// shared list; what no station has room for is dropped from the save.
void RestoreFoods(Stage& stage, UserDataManager& ud) {
  std::vector<int32_t> foods;
  for (int32_t kind : ud.GetFoodList()) {
    if (IsDishFood(PickupObjectType(kind))) {
      foods.push_back(kind);
    } else {
      eng::log::Error("Saved rail food is not a dish : " + std::to_string(kind));
    }
  }
  // Entries that are not dishes can never be laid out; they leave the save first.
  for (int32_t kind : std::vector<int32_t>(ud.GetFoodList()))
    if (!IsDishFood(PickupObjectType(kind))) ud.RemoveFood(kind);
  // Tuna tables first (they take only tuna dishes, wherever they stand in the list), then the
  // other stations, in the stage's order.
  for (auto& ref : stage.sushibarTunas)
    if (Sushibar* table = ref.get()) table->Load_SetFood(foods);
  for (auto& ref : stage.sushibars)
    if (Sushibar* bar = ref.get()) bar->Load_SetFood(foods);
  for (int32_t kind : foods) ud.RemoveFood(kind);
}

// The tuna lying on each tuna table, by its saved slice count. Counts of tables the stage does
// not have, or has not built, leave the save: nothing could show or cut those slices.
void RestoreTunaPieces(Stage& stage, UserDataManager& ud) {
  const std::vector<int32_t> counts = ud.GetTunaPieceList();
  const int32_t most = VariableManager::instance()->TunaPieceCount;
  for (size_t k = 0; k < counts.size(); ++k) {
    const int32_t no = int32_t(k + 1);
    Sushibar_TableTuna* table = k < stage.sushibarTunas.size() ? stage.sushibarTunas[k].get() : nullptr;
    if (counts[k] < 0) continue;
    if (!Active(table)) {
      ud.SetTunaPiece(no, -1);
      continue;
    }
    table->SetTunaPiece(std::min(counts[k], most));
  }
}

// Whether `pile` takes ingredients of `kind` (a pile of no kind takes every ingredient).
bool Takes(const CookObjectStack& pile, int32_t kind) {
  return pile.m_fishType == PickupObjectType::None || int32_t(pile.m_fishType) == kind;
}

// Ingredients waiting at the chef seats: the saved counts are spread at random over the
// input piles of the chef seats in use, never beyond a pile's free room and never into a
// pile meant for another kind. What finds no room is dropped from the save.
void RestoreIngredients(Stage& stage, UserDataManager& ud) {
  std::vector<int32_t> kinds = ud.GetCookIngredientsTypeList();
  std::vector<int32_t> counts = ud.GetCookIngredientsTypeCount();
  counts.resize(kinds.size(), 0);
  for (size_t i = kinds.size(); i-- > 0;)
    if (counts[i] <= 0) {
      kinds.erase(kinds.begin() + std::ptrdiff_t(i));
      counts.erase(counts.begin() + std::ptrdiff_t(i));
    }

  std::vector<CookObjectStack*> piles;
  for (auto& ref : stage.chefSeats) {
    ChefSeat* seat = ref.get();
    if (!Active(seat)) continue;
    auto* pile = dynamic_cast<CookObjectStack*>(seat->InputStack());
    if (pile && !pile->Max() && std::find(piles.begin(), piles.end(), pile) == piles.end()) piles.push_back(pile);
  }

  eng::Random& random = stage.scene().random();
  PickupObjectManager* pool = PickupObjectManager::instance();
  auto dropKind = [&](size_t i) {
    for (int32_t n = 0; n < counts[i]; ++n) ud.RemoveCookIngredientsCount(kinds[i]);
    kinds.erase(kinds.begin() + std::ptrdiff_t(i));
    counts.erase(counts.begin() + std::ptrdiff_t(i));
  };
  while (!kinds.empty() && !piles.empty()) {
    const size_t i = size_t(random.Range(0, int(kinds.size())));
    std::vector<CookObjectStack*> takers;
    for (CookObjectStack* pile : piles)
      if (Takes(*pile, kinds[i])) takers.push_back(pile);
    if (takers.empty()) {
      dropKind(i);
      continue;
    }
    CookObjectStack* pile = takers[size_t(random.Range(0, int(takers.size())))];
    const int32_t room = std::max(pile->RemainCount(), 0);
    const int32_t put = std::min(counts[i], int32_t(random.Range(0, room + 1)));
    int32_t added = 0;
    for (; added < put; ++added) {
      PickupObject* item = pool->CreatePickupObject(PickupObjectType(kinds[i]));
      if (!item) break;
      pile->AddStack_OnLoad(item, true);
    }
    counts[i] -= added;
    // All of the kind is back, or the pool cannot make it and none of the rest can come back.
    if (added < put || counts[i] <= 0) dropKind(i);
    if (pile->Max()) piles.erase(std::find(piles.begin(), piles.end(), pile));
  }
  while (!kinds.empty()) dropKind(kinds.size() - 1);
}

}  // namespace

void RestoreStageContents(Stage& stage) {
  if (GameManager::instance()->Mode == Mode::B) return;
  eng::GameObject* holder = stage.gameObject();
  if (holder->GetComponent<StageContentsRestored>()) return;
  holder->AddComponent<StageContentsRestored>();

  UserDataManager& ud = *UserDataManager::instance();
  PathController* paths = stage.PathManager();
  try {
    // Buffet stages keep their seated customers, dishes and ingredients in buffet records
    // (the buffet lines, the buffet seats' dishes, the dishes laid out per buffet chef).
    if (!stage.Buffet()) RestoreSeated(stage, ud);
    RestoreEntranceQueue(paths, ud);
    RestoreCounterQueue(paths, ud);
    if (stage.Buffet()) {
      RestoreBuffetContents(stage, ud);
      // A tuna buffet chef cuts from a tuna table's board like any tuna chef.
      RestoreTunaPieces(stage, ud);
      return;
    }
    RestoreFoods(stage, ud);
    RestoreTunaPieces(stage, ud);
    RestoreIngredients(stage, ud);
  } catch (const std::exception& e) {
    eng::log::Error(std::string("Stage restore stopped : ") + e.what());
  }
}

}  // namespace game
