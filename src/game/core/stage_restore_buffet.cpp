/*
 * Rebuilds a buffet stage from the save in four steps: the line, the tables, the laid-out dishes
 * and the waiting ingredients. Each step reads its saved records, places what the stage can take,
 * and writes the shortfall back so that the save matches what is really there. Places, chairs and
 * chefs are found by their saved numbers among the active objects, and a number that finds nothing
 * has its record cleared.
 */
#include "game/core/stage_restore_buffet.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/core/game_object.h"
#include "game/characters/customers/buffet_line.h"
#include "game/characters/customers/chair_seat_buffet.h"
#include "game/characters/customers/customer_controller.h"
#include "game/characters/customers/npc_generate_manager.h"
#include "game/characters/customers/path_controller_buffet.h"
#include "game/core/stage.h"
#include "game/data/data_manager.h"
#include "game/items/customer_stack.h"
#include "game/items/pickup_object_manager.h"
#include "game/save/save_records.h"
#include "game/save/user_data_manager.h"
#include "game/stations/chef_seat_buffet.h"
#include "game/stations/cook_object_stack.h"

namespace game {

namespace {

bool Active(const eng::Component* c) { return c && c->gameObject()->activeInHierarchy(); }

CustomerContoller* NewCustomer() {
  CustomerContoller* customer = NPCGenerateManager::instance()->CreateCustomerContoller();
  if (customer) customer->Initialize();
  return customer;
}

// The cast gives null for seats of other classes and Active refuses null, so the chef number is
// read only from an active buffet chef.
ChefSeat_Buffet* BuffetChef(const Stage& stage, int32_t chefNo) {
  for (auto& ref : stage.chefSeats)
    if (auto* chef = dynamic_cast<ChefSeat_Buffet*>(ref.get()); Active(chef) && chef->BuffetChefNo() == chefNo)
      return chef;
  return nullptr;
}

// The line place saved under `no`, when it is part of the chain built so far.
BuffetLine* LinePlace(const Stage& stage, const PathController_Buffet* paths, int32_t no) {
  // Chef n owns places 2n - 1 and 2n: place 5 gives chef 3 with index 1, place 6 gives chef 3 with
  // index 0. Numbers above kLinePlaces belong to the path controller's end places.
  if (no <= StageBuffetData::kLinePlaces) {
    ChefSeat_Buffet* chef = BuffetChef(stage, (no + 1) / 2);
    BuffetLine* line = chef ? chef->GetBuffetLine(no % 2) : nullptr;
    // A chef's places are linked once he has joined the line.
    return line && line->Next() ? line : nullptr;
  }
  BuffetLine* end = paths ? paths->GetLastBuffetLine(no) : nullptr;
  // An end place counts only once another place is linked in front of it; an unlinked one is
  // treated like a missing one.
  return end && end->Prev() ? end : nullptr;
}

void RestoreLine(Stage& stage, UserDataManager& ud) {
  auto* paths = dynamic_cast<PathController_Buffet*>(stage.PathManager());
  const int32_t saved = ud.BuffetCustomerCount();
  std::vector<int32_t> numbers;
  for (int32_t n = 1; n <= StageBuffetData::kLinePlaces; ++n) numbers.push_back(n);
  for (int32_t n = 101; n < 101 + StageBuffetData::kFinalLinePlaces; ++n) numbers.push_back(n);

  int32_t placed = 0;
  std::vector<BuffetLine*> free;
  for (int32_t no : numbers) {
    const std::vector<int32_t>* list = ud.GetBuffetLineFoodList(no);
    // A copy, because the record under this same number is rewritten below while the foods are
    // still in use.
    const std::vector<int32_t> foods = list ? *list : std::vector<int32_t>{};
    // With no saved customers no place is looked up, so leftover tray lists fall through to the
    // clearing below.
    BuffetLine* place = saved > 0 ? LinePlace(stage, paths, no) : nullptr;
    if (place && !foods.empty()) {
      CustomerContoller* customer = NewCustomer();
      if (customer) {
        customer->Load_SetSeat(place, 0);
        customer->Load_BuffetStack(foods);
        CustomerStack* tray = customer->GetCustomerStack();
        // Kinds that cannot be shown any more are not carried on.
        ud.SetBuffetLineFoodList(no, tray ? tray->FoodTypeList() : std::vector<int32_t>{});
        ++placed;
        continue;
      }
    }
    if (!foods.empty()) ud.SetBuffetLineFoodList(no, {});
    // Only the chefs' places are offered to customers without a tray; an end place is filled only
    // through its own saved tray.
    if (place && no <= StageBuffetData::kLinePlaces) free.push_back(place);
  }
  // Whoever is left of the saved count comes back with no tray contents, lowest place first: 5
  // saved and 3 placed with trays leaves 2 to put here.
  for (BuffetLine* place : free) {
    if (placed >= saved) break;
    CustomerContoller* customer = NewCustomer();
    if (!customer) break;
    customer->Load_SetSeat(place, 0);
    ++placed;
  }
  // The count becomes what was really placed, which is lower than before when places or customers
  // ran out.
  ud.SetBuffetCustomerCount(placed);
}

ChairSeat_Buffet* BuffetChair(const Stage& stage, int32_t no) {
  for (auto& ref : stage.chairSeats)
    if (auto* chair = dynamic_cast<ChairSeat_Buffet*>(ref.get()); Active(chair) && chair->No() == no) return chair;
  return nullptr;
}

// Customers at the tables. A chair saved as occupied with nothing left on its table is a
// customer who has eaten everything but found the counter queue full: he comes back too,
// with his bill, and goes to pay when he can.
void RestoreTables(Stage& stage, UserDataManager& ud) {
  const std::vector<int32_t> bills = ud.GetSushibarCustomerList();
  // Chair numbers start at 1 and the bills at 0, so chair 3 reads bills[2].
  for (int32_t s = 1; s <= int32_t(bills.size()); ++s) {
    const std::vector<int32_t>* list = ud.GetBuffetTableFoodList(s);
    const std::vector<int32_t> foods = list ? *list : std::vector<int32_t>{};
    const int32_t bill = bills[size_t(s - 1)];
    // A negative bill marks a chair without a saved customer; it gets no chair here, and dishes
    // still recorded for it are cleared below.
    ChairSeat_Buffet* chair = bill >= 0 ? BuffetChair(stage, s) : nullptr;
    // A chair that is already taken keeps its customer, and the saved one is dropped together with
    // his bill and dishes.
    CustomerContoller* customer = chair && !chair->HasCustomer() ? NewCustomer() : nullptr;
    if (!customer) {
      if (!foods.empty()) ud.SetBuffetTableFoodList(s, {});
      if (bill >= 0) ud.RemoveSushibarCustomer(s);
      continue;
    }
    customer->Load_SetSeat(chair, bill);
    customer->Load_BuffetTable(foods);
  }
  // Seat lists of chairs beyond the saved chair records belong to nobody.
  for (int32_t s = int32_t(bills.size()) + 1; s <= StageBuffetData::kSeats; ++s)
    if (const auto* list = ud.GetBuffetTableFoodList(s); list && !list->empty()) ud.SetBuffetTableFoodList(s, {});
}

void RestoreFoods(Stage& stage, UserDataManager& ud) {
  for (auto& ref : stage.chefSeats) {
    auto* chef = dynamic_cast<ChefSeat_Buffet*>(ref.get());
    if (!chef) continue;
    const int32_t saved = ud.GetBuffetFoodCount(chef->BuffetChefNo());
    // An inactive chef lays nothing, so his whole saved count is written off below.
    const int32_t laid = Active(chef) ? chef->Load_Food(saved) : 0;
    if (laid >= saved) continue;
    // The shortfall is passed as a negative number: 8 saved and 5 laid passes -3, and the loop
    // below then calls RemoveFood three times for the chef's dish.
    ud.SetBuffetFoodCount(chef->BuffetChefNo(), laid - saved);
    const PickupObjectType dish = DataManager::instance()->GetFishData(chef->FishType()).SushiType;
    for (int32_t i = laid; i < saved; ++i) ud.RemoveFood(int32_t(dish));
  }
}

void RestoreIngredients(Stage& stage, UserDataManager& ud) {
  const std::vector<int32_t> kinds = ud.GetCookIngredientsTypeList();
  std::vector<int32_t> counts = ud.GetCookIngredientsTypeCount();
  // Pads a shorter count list with zeros, so that counts[i] exists for each kind; a kind without a
  // count creates nothing.
  counts.resize(kinds.size(), 0);
  PickupObjectManager* pool = PickupObjectManager::instance();
  for (size_t i = 0; i < kinds.size(); ++i) {
    CookObjectStack* pile = nullptr;
    for (auto& ref : stage.chefSeats)
      if (auto* chef = dynamic_cast<ChefSeat_Buffet*>(ref.get()); chef && int32_t(chef->FishType()) == kinds[i]) {
        // The first buffet chef of the kind decides, even when he is inactive: the pile is then
        // null and the kind's whole count leaves the save.
        pile = Active(chef) ? dynamic_cast<CookObjectStack*>(chef->InputStack()) : nullptr;
        break;
      }
    int32_t put = 0;
    while (pile && put < counts[i] && pile->RemainCount() > 0) {
      PickupObject* item = pool->CreatePickupObject(PickupObjectType(kinds[i]));
      if (!item) break;
      pile->AddStack_OnLoad(item, true);
      ++put;
    }
    // Covers a missing pile, a full one and a pool that makes no item alike: a count of 6 with
    // room for 4 removes 2.
    for (int32_t n = put; n < counts[i]; ++n) ud.RemoveCookIngredientsCount(kinds[i]);
  }
}

}  // namespace

void RestoreBuffetContents(Stage& stage, UserDataManager& ud) {
  RestoreLine(stage, ud);
  RestoreTables(stage, ud);
  RestoreFoods(stage, ud);
  RestoreIngredients(stage, ud);
}

}  // namespace game
