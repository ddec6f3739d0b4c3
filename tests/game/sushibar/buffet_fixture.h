/*
 * Composes a stage as JSON, loads it into the headless scene and gives tests short handles on what
 * came out. BuffetStage fixes the names, numbers and list order that the fixture's lookups rely
 * on, so the two must change together. A test may first set eatFoodCount, then calls Build, opens
 * what it needs, and only then lays dishes or spawns customers. Managers are shared singletons,
 * while stage objects are replaced by each Build, so a pointer taken before a rebuild must be
 * fetched again.
 */
#pragma once
// A headless buffet: a counter of three buffet chefs (each with his two line places), two
// tables of four chairs, a cash counter, the entrance queue, the counter queue and the end
// places, built from the shipped buffet prefabs. Nothing is open until the test opens it;
// dishes are laid on a chef's counter as his cook action does.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "../characters/customers/customers_fixture.h"
#include "game/characters/customers/buffet_line.h"
#include "game/characters/customers/chair_seat_buffet.h"
#include "game/characters/customers/path_controller_buffet.h"
#include "game/items/buffet_stack.h"
#include "game/items/buffet_table_stack.h"
#include "game/items/customer_stack.h"
#include "game/stations/chef_seat_buffet.h"
#include "game/stations/interaction.h"
#include "game/sushibar/sushibar_buffet.h"
#include "game/sushibar/table_buffet.h"

namespace buffet_test {

using customers_test::Point;
using customers_test::Route;
using nlohmann::json;
using namespace game;
using stagejson::Node;
using stagejson::Zone;

// Chef k works with kFish[k - 1]; the kinds differ, so the dishes on a tray can be told apart by
// chef.
inline const PickupObjectType kFish[3] = {PickupObjectType::Fish05, PickupObjectType::Fish06,
                                          PickupObjectType::Fish07};

// Interaction numbers are shared out by hand and must stay distinct, because opening is saved by
// number: chefs take 1 to 3, tables 4 and 5, the cash counter 6 and the tuna chef 7. Objects are
// tied together by path, so renaming a node means changing every string that mentions it.
inline json BuffetStage(std::vector<std::pair<int, int>> eatFoodCount) {
  json buffet = json::array({{{"prefab", "prefabs/sushibar/buffet_counter.json"}, {"name", "Counter"}}});
  json chefs = json::array(), interactions = json::array(), zones = json::array(), stations = json::array();
  for (int k = 1; k <= 3; ++k) {
    const std::string fish(ToString(kFish[k - 1]));
    // The pile must carry the same fish as its chef. Line numbers come in pairs, walking place
    // first: chef 2 gets 3 for LineWalk and 4 for LineCounter, and the tests read saved trays
    // under these numbers.
    buffet.push_back({{"prefab", "prefabs/stations/chef_seat_buffet.json"},
                      {"name", "Chef_" + std::to_string(k)},
                      {"position", {4 * k - 3.5, 0, 1.5}},
                      {"rotation", {0, 180, 0}},
                      {"components", {{{"type", "ChefSeat_Buffet"}, {"m_fishType", fish}, {"m_buffetChefNo", k}}}},
                      {"overrides",
                       {{"CookPile", {{"components", {{{"type", "CookObjectStack"}, {"m_fishType", fish}}}}}},
                        {"LineCounter", {{"components", {{{"type", "BuffetLine"}, {"m_buffetLineNo", 2 * k}}}}}},
                        {"LineWalk", {{"components", {{{"type", "BuffetLine"}, {"m_buffetLineNo", 2 * k - 1}}}}}}}}});
    chefs.push_back("Buffet/Chef_" + std::to_string(k));
    const std::string open = "BuffetOpen_" + std::to_string(k);
    stations.push_back(Node(open, {{{"type", "BuffetInteraction"}, {"m_no", k}, {"m_sushibarNo", k},
                                    {"m_sushibarUpgradeLv", k}, {"m_sushibar", "Buffet/Counter"},
                                    {"m_openObject", "Buffet/Chef_" + std::to_string(k)},
                                    {"m_chefSeat", "Buffet/Chef_" + std::to_string(k)}}}));
    interactions.push_back(open);
    // The zone repeats the number of the interaction it pays for.
    stations.push_back(Zone("Z" + open, k, open));
    zones.push_back("Z" + open);
  }
  json chairs = json::array(), tables = json::array();
  for (int t = 1; t <= 2; ++t) {
    json overrides = json::object();
    for (int c = 1; c <= 4; ++c) {
      // Chairs are numbered through across tables: chair 3 of table 2 is 4 * (2 - 1) + 3 = 7. The
      // seat and its dish stack must get the same number.
      const int no = 4 * (t - 1) + c;
      overrides["Open/Chair_" + std::to_string(c)] = {{"components", {{{"type", "ChairSeat_Buffet"}, {"m_no", no}}}}};
      overrides["Open/Chair_" + std::to_string(c) + "/Dishes"] = {
          {"components", {{{"type", "ChairDishObjectStack"}, {"m_chairNo", no}}}}};
      chairs.push_back("Table_" + std::to_string(t) + "/Open/Chair_" + std::to_string(c));
    }
    const std::string name = "Table_" + std::to_string(t);
    // A table prefab carries its own interaction on its root, unlike a chef, who is opened by a
    // separate node. So the root goes into the interaction list and its Open child into the table
    // list.
    stations.push_back({{"prefab", "prefabs/sushibar/buffet_table.json"},
                        {"name", name},
                        {"position", {5.0 * t - 3, 0, -7}},
                        {"components", {{{"type", "ObjectInteractionTable"}, {"m_no", 3 + t}, {"m_tableNo", t}}}},
                        {"overrides", overrides}});
    interactions.push_back(name);
    stations.push_back(Zone("Z" + name, 3 + t, name));
    zones.push_back("Z" + name);
    tables.push_back(name + "/Open");
  }
  stations.push_back(Node("Buffet", json::array(), buffet));
  // Chef 4 cuts tuna at the end of the counter.
  stations.push_back({{"prefab", "prefabs/sushibar/tuna_buffet.json"}, {"name", "TunaBuffet"}, {"position", {12.5, 0, 0}}});
  stations.push_back(Node("BuffetOpen_4", {{{"type", "BuffetInteraction"}, {"m_no", 7}, {"m_sushibarNo", 4},
                                           {"m_sushibarUpgradeLv", 1}, {"m_sushibar", "TunaBuffet"},
                                           {"m_openObject", "TunaBuffet"}, {"m_chefSeat", "TunaBuffet/Chef"}}}));
  stations.push_back(Zone("ZBuffetOpen_4", 7, "BuffetOpen_4"));
  interactions.push_back("BuffetOpen_4");
  zones.push_back("ZBuffetOpen_4");
  // Added after the loop, so the tuna chef lands at index 3 and Chef(4) finds him.
  chefs.push_back("TunaBuffet/Chef");
  stations.push_back({{"prefab", "prefabs/stations/counter.json"}, {"name", "Cash"}, {"position", {14, 0, -4}}});
  stations.push_back(Node("CashOpen", {{{"type", "ObjectInteractionCounter"}, {"m_no", 6}, {"m_counterUpgradeLv", 1},
                                        {"m_counterSeat", "Cash"}}}));
  stations.push_back(Zone("ZCash", 6, "CashOpen"));
  interactions.push_back("CashOpen");
  zones.push_back("ZCash");
  json ends = json::array(), endPaths = json::array();
  for (int k = 1; k <= 4; ++k) {
    // End places count from 101, clear of the chefs' line numbers; the place of chef 3 is 103.
    ends.push_back(Node("End_" + std::to_string(k), {{{"type", "BuffetLine"}, {"m_buffetLineNo", 100 + k}}}));
    ends.back()["position"] = {4 * k - 3.5 + 1.6, 0, -1.9};
    endPaths.push_back("Paths/End_" + std::to_string(k));
  }
  json routes = json::array({Route("Waiting", {{-4, 0, -1}, {-4, 0, -5}}), Route("Counter", {{14, 0, -2}, {14, 0, 1}}),
                             Route("Entrance", {{0, 0, -16}, {0, 0, -12}}),
                             Route("WorkerEntrance", {{8, 0, -16}, {8, 0, -12}})});
  // The end places become children of Paths, which is what makes the paths in endPaths resolve.
  for (auto& e : ends) routes.push_back(e);
  stations.push_back(Node("Paths",
                          {{{"type", "PathController_Buffet"},
                            {"m_watingRoute", {"Paths/Waiting"}},
                            {"m_watingCounterRoute", {"Paths/Counter"}},
                            {"m_customerVisitRoutes", {"Paths/Entrance"}},
                            {"m_workerVisitRoutes", {"Paths/WorkerEntrance"}},
                            {"m_lastBuffetLines", endPaths}}},
                          routes));
  // Each pair is a range for a customer's wish; the tests use {3, 4} where they expect a wish of
  // three.
  json eat = json::array();
  for (auto [lo, hi] : eatFoodCount) eat.push_back({lo, hi});
  json stage = {{"type", "Stage"},          {"m_buffet", true},        {"pathController", "Paths"},
                {"sushibars", {"Buffet/Counter"}}, {"sushibarTunas", {"TunaBuffet"}}, {"chefSeats", chefs}, {"chairSeats", chairs},
                {"buffetTables", tables},   {"payToOpenList", zones},  {"interactionList", interactions},
                {"eatFoodCount", eat}};
  json surface = {{"type", "NavMeshSurface"}, {"floors", {{{"center", {0, 0, -4}}, {"size", {44, 36}}}}}};
  return Node("BuffetStage", {stage, surface}, stations);
}

class BuffetWorld : public StageFixture {
 protected:
  BuffetWorld() {
    game::Stats() = {};
    GameManager* gm = GameManager::instance();
    gm->Mode = Mode::Default;
    gm->CurrentStageNo = 1;
    gm->stageBuffet = {true};
  }

  // Builds (or rebuilds, as a restart does: pools emptied, the save read again from the
  // store) the stage. The interactions open from the save.
  void Build() {
    PickupObjectManager::instance()->Clear();
    if (npc) npc->Clear();
    // On the first Build there is no stage yet. On a later one the old stage has to be gone before
    // LoadStage puts the new one into the scene.
    if (stage) scene.DestroyImmediate(stage->gameObject());
    PickupObjectManager::instance()->Load([] {});
    UseProgress({});
    stage = LoadStage(BuffetStage(eatFoodCount));
    npc = NPCGenerateManager::instance();
    // Customers come only through the test's own calls until it switches this back on.
    npc->GenerateNPC = false;
    paths = dynamic_cast<PathController_Buffet*>(stage->PathManager());
    counter = dynamic_cast<Sushibar_Buffet*>(stage->sushibars.front().get());
    cash = stage->Counter(1);
    ud = UserDataManager::instance();
  }
  // A new game: nothing saved.
  void ForgetSave() {
    // Call this before Build when one test builds several times; otherwise chefs opened in the
    // previous round would open again from the save.
    for (const auto& [key, value] : game::Env().prefs->All()) game::Env().prefs->DeleteKey(key);
  }
  // Opens what the save will remember as open, as a paid zone does.
  void Open(const std::string& interaction) {
    // The name must be a node carrying an Interaction, such as BuffetOpen_1 or Table_1. Its number
    // is saved before the opening runs, and a later Build opens it again from there.
    auto* it = Find(interaction)->GetComponent<Interaction>();
    UserDataManager::instance()->SetOpenInteraction(it->m_no);
    it->OpenAnimation(false);
  }
  void OpenChef(int k) { Open("BuffetOpen_" + std::to_string(k)); }
  void OpenTable(int t) { Open("Table_" + std::to_string(t)); }
  // The tuna chef stays closed; a test that wants him opens BuffetOpen_4 by name.
  void OpenAll() {
    Open("CashOpen");
    for (int k = 1; k <= 3; ++k) OpenChef(k);
    for (int t = 1; t <= 2; ++t) OpenTable(t);
    stage->SushibarOpen = true;
  }

  eng::GameObject* Find(const std::string& path) const {
    eng::Transform* t = stage->gameObject()->transform().Find(path);
    return t ? t->gameObject() : nullptr;
  }
  // Numbers start at 1 while the list starts at 0; k runs from 1 to 4.
  ChefSeat_Buffet* Chef(int k) const { return dynamic_cast<ChefSeat_Buffet*>(stage->chefSeats[size_t(k - 1)].get()); }
  ChairSeat_Buffet* Chair(int no) const { return dynamic_cast<ChairSeat_Buffet*>(stage->chairSeats[size_t(no - 1)].get()); }
  std::vector<ChairSeat_Buffet*> Chairs() const {
    std::vector<ChairSeat_Buffet*> out;
    for (auto& c : stage->chairSeats) out.push_back(dynamic_cast<ChairSeat_Buffet*>(c.get()));
    return out;
  }
  // `n` dishes cooked by chef k onto his counter, with the save kept as cooking keeps it.
  void Lay(int k, int n) {
    ChefSeat_Buffet* chef = Chef(k);
    // The counter refuses raw fish, so the chef's fish is first turned into its dish.
    const PickupObjectType dish = DataManager::instance()->GetFishData(chef->FishType()).SushiType;
    // A full pile refuses the dish and the save is then left alone, so both counts agree. With
    // room for 4, Lay(1, 6) on an empty counter lays and saves 4.
    for (int i = 0; i < n; ++i)
      if (chef->HandOver(dish, chef->transform().position())) ud->SetBuffetFoodCount(k, 1);
  }
  // He starts at an entrance and walks in; tests that place a customer directly call Initialize
  // without a route instead.
  CustomerContoller* Spawn() {
    CustomerContoller* c = npc->CreateCustomerContoller();
    c->Initialize(paths->GetRandomCustomerGenerate());
    return c;
  }
  std::vector<CustomerContoller*> InUse() const {
    std::vector<CustomerContoller*> out;
    // Returns a copy without empty references, so a customer may go back to the pool while the
    // caller loops over it.
    for (auto& r : npc->UseList())
      if (CustomerContoller* c = r.get()) out.push_back(c);
    return out;
  }
  // Every line place: the chefs' walking and counter places, then the end places.
  std::vector<BuffetLine*> LinePlaces() const {
    std::vector<BuffetLine*> out;
    // Walking place 1 comes before counter place 0, as a customer passes them. The result holds 3
    // * 2 + 4 = 10 places; the tuna chef's own two are not among them.
    for (int k = 1; k <= 3; ++k) {
      out.push_back(Chef(k)->GetBuffetLine(1));
      out.push_back(Chef(k)->GetBuffetLine(0));
    }
    for (auto& e : paths->m_lastBuffetLines) out.push_back(e.get());
    return out;
  }
  // Kinds run from the bottom of the tray to its top. A missing customer or tray also gives an
  // empty list.
  static std::vector<int32_t> Tray(CustomerContoller* c) {
    CustomerStack* tray = c ? c->GetCustomerStack() : nullptr;
    return tray ? tray->FoodTypeList() : std::vector<int32_t>{};
  }

  // Read by Build; to change the wish afterwards, set stage->eatFoodCount as well.
  std::vector<std::pair<int, int>> eatFoodCount{{2, 3}};
  // These pointers are null until Build and are not owned here.
  Stage* stage = nullptr;
  NPCGenerateManager* npc = nullptr;
  PathController_Buffet* paths = nullptr;
  Sushibar_Buffet* counter = nullptr;
  CounterSeat* cash = nullptr;
  UserDataManager* ud = nullptr;
};

}  // namespace buffet_test
