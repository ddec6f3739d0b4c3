#pragma once
// A headless restaurant for the customers: a walkable floor, an entrance route, a waiting
// route, a counter queue with its counter, and one conveyor station with chairs. The bar's
// belt is not part of it: FeedChairs hands a dish to every chair that wants one, through the
// station's real EatAction.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "../../core/stage_fixture.h"
#include "engine/core/game_object.h"
#include "game/characters/customers/chair_seat.h"
#include "game/characters/customers/customer_controller.h"
#include "game/characters/customers/npc_generate_manager.h"
#include "game/characters/customers/path_controller.h"
#include "game/characters/customers/waiting_line.h"
#include "game/core/play_stats.h"
#include "game/items/chair_dish_object_stack.h"
#include "game/items/pickup_object_manager.h"
#include "game/stations/counter_seat.h"
#include "game/sushibar/sushibar.h"
#include "game/sushibar/sushibar_food_object.h"

using namespace game;

namespace customers_test {

using nlohmann::json;
using stagejson::Node;

inline json Point(const std::string& name, glm::vec3 p) {
  return {{"name", name}, {"position", {p.x, p.y, p.z}}};
}
inline json Route(const std::string& name, const std::vector<glm::vec3>& points) {
  json children = json::array();
  for (size_t i = 0; i < points.size(); ++i) children.push_back(Point("P" + std::to_string(i), points[i]));
  return Node(name, {{{"type", "PathData"}}}, children);
}

struct Layout {
  int chairs = 2;
  // Front first.
  std::vector<glm::vec3> waiting{{0, 0, 4}, {0, 0, 7}};
  // Further waiting routes, continuing the queue in order.
  std::vector<std::vector<glm::vec3>> moreWaiting;
  std::vector<glm::vec3> counter{{6, 0, 0}, {6, 0, 3}};
  std::vector<glm::vec3> entrance{{0, 0, 16}, {0, 0, 10}};
  json extraStations = json::array();
  json extraZones = json::array();
  json extraInteractions = json::array();
};

inline json CustomerStage(const Layout& l) {
  json chairs = json::array();
  for (int i = 1; i <= l.chairs; ++i) {
    const float x = -6.0f, z = 2.0f * float(i - 1);
    const std::string path = "Bar/Chair_" + std::to_string(i);
    chairs.push_back({{"name", "Chair_" + std::to_string(i)},
                      {"position", {x, 0, z}},
                      {"components",
                       {{{"type", "ChairSeat"}, {"m_no", i}, {"m_dishStack", path + "/Dishes"},
                         {"m_npcTransform", path + "/Stand"}, {"m_seatTransform", "."},
                         {"m_foodTransform", path + "/Food"}}}},
                      {"children",
                       {Point("Stand", {1.0f, 0, 0}), Point("Food", {-0.5f, 0.8f, 0}),
                        Node("Dishes", {{{"type", "ChairDishObjectStack"}, {"m_chairNo", i}}})}}});
  }
  json waitingRoutes = json::array({"Paths/Waiting"});
  json routes = json::array({Route("Waiting", l.waiting), Route("Counter", l.counter), Route("Entrance", l.entrance),
                             Route("WorkerEntrance", {{10, 0, 16}, {10, 0, 10}})});
  for (size_t i = 0; i < l.moreWaiting.size(); ++i) {
    const std::string name = "Waiting" + std::to_string(i + 2);
    routes.push_back(Route(name, l.moreWaiting[i]));
    waitingRoutes.push_back("Paths/" + name);
  }
  json stations = json::array({
      Node("Bar", {{{"type", "Sushibar"}}}, chairs),
      Node("CounterSeat1", {{{"type", "CounterSeat"}}}),
      Node("CounterOpen", {{{"type", "ObjectInteractionCounter"}, {"m_no", 1}, {"m_counterUpgradeLv", 1},
                            {"m_counterSeat", "CounterSeat1"}}}),
      stagejson::Zone("ZCounter", 1, "CounterOpen"),
      Node("Paths",
           {{{"type", "PathController"},
             {"m_watingRoute", waitingRoutes},
             {"m_watingCounterRoute", {"Paths/Counter"}},
             {"m_customerVisitRoutes", {"Paths/Entrance"}},
             {"m_workerVisitRoutes", {"Paths/WorkerEntrance"}}}},
           routes),
  });
  json zones = json::array({"ZCounter"}), interactions = json::array({"CounterOpen"});
  for (auto& s : l.extraStations) stations.push_back(s);
  for (auto& z : l.extraZones) zones.push_back(z);
  for (auto& i : l.extraInteractions) interactions.push_back(i);
  json stage = {{"type", "Stage"},           {"pathController", "Paths"},  {"sushibars", {"Bar"}},
                {"payToOpenList", zones},     {"interactionList", interactions},
                {"eatFoodCount", {{2, 3}}}};
  json surface = {{"type", "NavMeshSurface"}, {"floors", {{{"center", {0, 0, 0}}, {"size", {40, 40}}}}}};
  return Node("CustomerStage", {stage, surface}, stations);
}

// The customers really in the queue: heading for or standing on a place, not yet let in.
inline int InQueue(const std::vector<CustomerContoller*>& customers) {
  auto isQueue = [](CustomerSeat* s) { return dynamic_cast<WaitingLine*>(s) && !dynamic_cast<CounterWaitingLine*>(s); };
  int n = 0;
  for (CustomerContoller* c : customers)
    if (c->CustomerState() == CustomerState::Visit &&
        (isQueue(c->CurTargetSet()) || (!c->CurTargetSet() && isQueue(c->CurSeat()))))
      ++n;
  return n;
}

class CustomerWorld : public StageFixture {
 protected:
  CustomerWorld() {
    game::Stats() = {};
  }

  // Builds the stage; the chairs join the bar and the eating area opens. Spawning is left to
  // the test (off unless `spawn`).
  void Build(const Layout& layout = {}, bool spawn = false) {
    // A test may build several stages in turn; one stage is in the world at a time.
    if (stage) scene.DestroyImmediate(stage->gameObject());
    PickupObjectManager::instance()->Load([] {});
    // No progress steps: the tests open and close the eating area themselves.
    UseProgress({});
    stage = LoadStage(CustomerStage(layout));
    npc = NPCGenerateManager::instance();
    npc->GenerateNPC = spawn;
    paths = stage->PathManager();
    bar = stage->sushibars.front().get();
    for (ChairSeat* chair : Chairs()) bar->RegistChair(chair);
    counter = stage->Counter(1);
    stage->SushibarOpen = true;
  }

  std::vector<ChairSeat*> Chairs() const {
    return FindObject("Bar")->GetComponentsInChildren<ChairSeat>(true);
  }

  CustomerContoller* Spawn() {
    CustomerContoller* c = npc->CreateCustomerContoller();
    c->Initialize(paths->GetRandomCustomerGenerate());
    return c;
  }

  // Every chair whose customer wants a dish gets one of `kind`, served as the belt does.
  int FeedChairs(PickupObjectType kind = PickupObjectType::Sushi01) {
    int served = 0;
    for (ChairSeat* chair : Chairs()) {
      if (!chair->WantsFood()) continue;
      Sushibar_FoodObject* plate = Plate();
      plate->SetDish(kind, true);
      UserDataManager::instance()->AddFood(int32_t(kind));
      bar->EatAction(chair, *plate, true);
      ++served;
    }
    return served;
  }
  Sushibar_FoodObject* Plate() {
    if (!m_plate) m_plate = scene.CreateObject("Plate")->AddComponent<Sushibar_FoodObject>();
    return m_plate.get();
  }

  std::vector<CustomerContoller*> InUse() const {
    std::vector<CustomerContoller*> out;
    for (auto& r : npc->UseList())
      if (CustomerContoller* c = r.get()) out.push_back(c);
    return out;
  }

  static int Price(PickupObjectType kind) { return game::DataManager::instance()->GetSushiData(kind).Price; }

  Stage* stage = nullptr;
  NPCGenerateManager* npc = nullptr;
  PathController* paths = nullptr;
  Sushibar* bar = nullptr;
  CounterSeat* counter = nullptr;

 private:
  eng::Ref<Sushibar_FoodObject> m_plate;
};

}  // namespace customers_test
