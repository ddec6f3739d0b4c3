/*
 * Describes a whole stage as JSON and turns it into live objects that tests can drive. TableStage
 * ties its nodes together by path strings, so a renamed chair, zone or interaction has to change
 * everywhere it is listed. TableWorld::Load builds the stage and fetches the pointers which the
 * other helpers use, so it comes first in a test. Open then brings furniture into play without a
 * zone or a payment, and SeatCustomer puts a guest on a numbered chair. Whatever a test writes to
 * the save between two Loads is restored by the second.
 */
#pragma once
// A restaurant of one shipped table (three levels, each opened by its own zone) and one
// shipped tuna table, with a counter, the customers' routes and a walkable floor. Chairs are
// numbered 1-10 at the table (ends first, then the far side, then the level 2 and 3 chairs)
// and 11-14 at the tuna table.
#include <string>
#include <utility>
#include <vector>

#include "../characters/customers/customers_fixture.h"
#include "engine/physics/character_controller.h"
#include "game/characters/customers/chair_seat_table.h"
#include "game/characters/player/player_controller.h"
#include "game/core/variable_manager.h"
#include "game/items/tuna_stack.h"
#include "game/stations/chef_seat_table.h"
#include "game/sushibar/sushibar_table.h"
#include "game/stations/interaction.h"
#include "game/sushibar/sushibar_table_tuna.h"

namespace sushibar_test {

using customers_test::Route;
using nlohmann::json;
using stagejson::Node;
using stagejson::Zone;

// Table chairs by level, as the prefab names them.
inline const std::vector<std::vector<std::string>>& TableChairsByLevel() {
  // The order inside the lists is the numbering, because TableStage counts straight through them:
  // Side_L is 1, Side_R 2, Far_1 3, and Near_2 at the end is 10. Moving an entry renumbers the
  // chairs that the tests address.
  static const std::vector<std::vector<std::string>> kChairs = {
      {"Chairs/Side_L", "Chairs/Side_R", "Chairs/Far_1", "Chairs/Far_2"},
      {"Chairs/Lv2/Far_3", "Chairs/Lv2/Far_4", "Chairs/Lv2/Near_1"},
      {"Chairs/Lv3/Far_5", "Chairs/Lv3/Far_6", "Chairs/Lv3/Near_2"}};
  return kChairs;
}

// The overrides giving each chair (and its dish pile) its number.
inline void NumberChairs(json& instance, const std::vector<std::pair<std::string, int>>& chairs) {
  for (const auto& [path, no] : chairs) {
    // Assigning replaces anything already overridden at that path. The chair and the pile below it
    // get the same number.
    instance["overrides"][path] = {{"components", {{{"type", "ChairSeat_Table"}, {"m_no", no}}}}};
    instance["overrides"][path + "/DishStack"] = {{"components", {{{"type", "ChairDishObjectStack"}, {"m_chairNo", no}}}}};
  }
}

// Only builds the description and loads nothing. The reverse flag goes to the Sushibar_Table
// component alone; chairs and zones are described the same way for both directions.
inline json TableStage(bool reverse) {
  std::vector<std::pair<std::string, int>> tableChairs;
  json allChairs = json::array();
  json zones = json::array(), interactions = json::array(), nodes = json::array();
  // Runs on across the levels instead of restarting, so level 2 begins at chair 5.
  int no = 0;
  for (size_t lv = 0; lv < TableChairsByLevel().size(); ++lv) {
    // Holds this level's chairs only, so each interaction lists just the seats it adds.
    json chairs = json::array();
    for (const std::string& c : TableChairsByLevel()[lv]) {
      tableChairs.push_back({c, ++no});
      chairs.push_back("Table/" + c);
      allChairs.push_back("Table/" + c);
    }
    const std::string name = "TableOpen" + std::to_string(lv + 1);
    // Level 1 opens the whole table, while a later level opens only its own chair group, for
    // example Table/Chairs/Lv2 when lv is 1. The interaction number equals the level, so tests
    // mark level 3 as bought by saving number 3.
    nodes.push_back(Node(name, {{{"type", "SushibarInteraction"}, {"m_no", int(lv + 1)},
                                 {"m_sushibarNo", int(lv + 1)}, {"m_sushibar", "Table"},
                                 {"m_sushibarUpgradeLv", int(lv + 1)},
                                 {"m_openObject", lv == 0 ? "Table" : "Table/Chairs/Lv" + std::to_string(lv + 1)},
                                 {"m_chefSeat", "Table/Chefs/ChefSeat"}, {"m_chairs", chairs}}}));
    nodes.push_back(Zone("ZTable" + std::to_string(lv + 1), int(lv + 1), name));
    zones.push_back("ZTable" + std::to_string(lv + 1));
    interactions.push_back(name);
  }
  json table = {{"prefab", "prefabs/sushibar/table.json"}, {"name", "Table"}, {"position", {0, 0, -6}}};
  table["components"] = {{{"type", "Sushibar_Table"}, {"reverse", reverse}}};
  // Has to happen before the table is pushed into the nodes, since push_back stores a copy and
  // later overrides would miss it.
  NumberChairs(table, tableChairs);
  std::vector<std::pair<std::string, int>> tunaChairs;
  json tunaChairPaths = json::array();
  for (int i = 1; i <= 4; ++i) {
    const std::string c = "Chairs/Chair_" + std::to_string(i);
    // Continues after the ten chairs of the table: i = 1 gives 11 and i = 4 gives 14.
    tunaChairs.push_back({c, 10 + i});
    tunaChairPaths.push_back("Tuna/" + c);
    allChairs.push_back("Tuna/" + c);
  }
  json tuna = {{"prefab", "prefabs/sushibar/tuna_table.json"}, {"name", "Tuna"}, {"position", {0, 0, 6}}};
  NumberChairs(tuna, tunaChairs);
  nodes.push_back(table);
  nodes.push_back(tuna);
  // Interaction number 10 has nothing to do with chair 10. It keeps clear of the table's 1 to 3
  // and the counter's 20, and its zone carries the same number.
  nodes.push_back(Node("TunaOpen", {{{"type", "SushibarInteraction_Tuna"}, {"m_no", 10}, {"m_sushibarNo", 1},
                                     {"m_sushibar", "Tuna"}, {"m_sushibarUpgradeLv", 1}, {"m_openObject", "Tuna"},
                                     {"m_chefSeat", "Tuna/ChefSeat"}, {"m_chairs", tunaChairPaths}}}));
  nodes.push_back(Zone("ZTuna", 10, "TunaOpen"));
  zones.push_back("ZTuna");
  interactions.push_back("TunaOpen");
  nodes.push_back({{"prefab", "prefabs/stations/counter.json"}, {"name", "Counter"}, {"position", {12, 0, 0}}});
  nodes.push_back(Node("CounterOpen", {{{"type", "ObjectInteractionCounter"}, {"m_no", 20}, {"m_counterUpgradeLv", 1},
                                        {"m_counterSeat", "Counter"}}}));
  nodes.push_back(Zone("ZCounter", 20, "CounterOpen"));
  zones.push_back("ZCounter");
  interactions.push_back("CounterOpen");
  json routes = json::array({Route("Waiting", {{14, 0, 10}, {14, 0, 13}}), Route("Counter", {{12, 0, -2}, {12, 0, -5}}),
                             Route("Entrance", {{14, 0, 18}, {14, 0, 15}}),
                             Route("WorkerEntrance", {{-14, 0, 18}, {-14, 0, 15}})});
  nodes.push_back(Node("Paths",
                       {{{"type", "PathController"},
                         {"m_watingRoute", {"Paths/Waiting"}},
                         {"m_watingCounterRoute", {"Paths/Counter"}},
                         {"m_customerVisitRoutes", {"Paths/Entrance"}},
                         {"m_workerVisitRoutes", {"Paths/WorkerEntrance"}}}},
                       routes));
  nodes.push_back(stagejson::PlayerNode());
  // Tests index chefSeats directly: 0 is the sushi table's chef and 1 the tuna table's.
  json stage = {{"type", "Stage"},
                {"pathController", "Paths"},
                {"playerController", "Player"},
                {"sushibars", {"Table"}},
                {"sushibarTunas", {"Tuna"}},
                {"chefSeats", {"Table/Chefs/ChefSeat", "Tuna/ChefSeat"}},
                {"chairSeats", allChairs},
                {"payToOpenList", zones},
                {"interactionList", interactions},
                {"eatFoodCount", {{3, 4}}},
                {"tunaMoneyList", {40}}};
  // A floor of 44 by 44 around the origin reaches 22 each way, which covers the route points, the
  // farthest being at z = 18.
  json surface = {{"type", "NavMeshSurface"}, {"floors", {{{"center", {0, 0, 0}}, {"size", {44, 44}}}}}};
  return Node("TableStage", {stage, surface}, nodes);
}

// The pointers are null until Load has run, and each further Load replaces the stage they point
// into, so a test must not keep chairs or customers across it.
class TableWorld : public StageFixture {
 protected:
  // Mode and statistics live outside the fixture, so they are set to a known state before a test
  // begins.
  TableWorld() {
    GameManager::instance()->Mode = Mode::Default;
    game::Stats() = {};
  }

  // Loads the stage as the game does at a start or travel: pools back, old stage gone,
  // the save read again and the contents restored.
  void Load(bool reverse = false) {
    PickupObjectManager::instance()->Clear();
    NPCGenerateManager::instance()->Clear();
    // Null on the first call. Later the old stage has to be gone at once, before another one with
    // the same names is loaded.
    if (stage) scene.DestroyImmediate(stage->gameObject());
    PickupObjectManager::instance()->Load([] {});
    UseProgress({});
    stage = LoadStage(TableStage(reverse));
    // With the generator off, the customers on the chairs are those a test creates or the save
    // brings back.
    NPCGenerateManager::instance()->GenerateNPC = false;
    ud = UserDataManager::instance();
    table = Find("Table")->GetComponent<Sushibar_Table>();
    tuna = Find("Tuna")->GetComponent<Sushibar_TableTuna>();
  }

  // Works on the interaction itself, so the name must be that of an interaction such as
  // TableOpen2, not of its zone.
  void Open(const std::string& interaction) {
    Find(interaction)->GetComponent<Interaction>()->OpenAnimation(false);
    stage->SushibarOpen = true;
  }

  // Paths start below the stage's root object; null when nothing matches.
  eng::GameObject* Find(const std::string& path) const {
    eng::Transform* t = stage->gameObject()->transform().Find(path);
    return t ? t->gameObject() : nullptr;
  }
  // The cast is unchecked and relies on TableStage giving each listed chair the ChairSeat_Table
  // type. An unknown number returns null.
  ChairSeat_Table* Chair(int no) const {
    for (auto& c : stage->chairSeats)
      if (c && c->No() == no) return static_cast<ChairSeat_Table*>(c.get());
    return nullptr;
  }
  // A customer from the pool seated on chair `no`, as the queue would send him there.
  CustomerContoller* SeatCustomer(int no, int32_t bill = 0) {
    // The bill is what he already owes. It goes both into the save and to the customer, so the two
    // agree from the start.
    CustomerContoller* c = NPCGenerateManager::instance()->CreateCustomerContoller();
    c->Initialize();
    ud->AddSushibarCustomer(no, bill);
    c->Load_SetSeat(Chair(no), bill);
    return c;
  }

  static VariableManager* vm() { return VariableManager::instance(); }

  Stage* stage = nullptr;
  UserDataManager* ud = nullptr;
  Sushibar_Table* table = nullptr;
  Sushibar_TableTuna* tuna = nullptr;
};

}  // namespace sushibar_test
