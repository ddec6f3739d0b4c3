#pragma once
// A headless stage for serving staff: a walkable floor, the player far off, one server hire
// post and four piles standing on the floor: a fishing pile, a cook's pile, a chair's dish
// pile and a dishwasher. The stage authors no serving planner, so the first server makes
// one that gathers the piles by their kind.
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "../../core/stage_fixture.h"
#include "game/characters/serving/serving_controller.h"
#include "game/characters/serving/serving_worker_controller.h"
#include "game/core/variable_manager.h"
#include "game/items/chair_dish_object_stack.h"
#include "game/items/dish_object_stack.h"
#include "game/items/carried_stacks.h"
#include "game/items/pickup_object_manager.h"
#include "game/stations/chef_seat.h"
#include "game/stations/cook_object_stack.h"
#include "game/stations/fish_object_stack.h"
#include "game/stations/hire_interaction.h"
#include "game/ui/hud/joystick.h"

using namespace game;

namespace serving_test {

using nlohmann::json;
using stagejson::Node;

constexpr int kServingHire = 1;

// A pile node with its trigger and a stand point at its centre.
inline json Pile(const std::string& name, glm::vec3 at, json component, json children = json::array()) {
  component["m_npcTargetTransform"] = name + "/NPCPoint";
  json trigger = {{"type", "Collider"}, {"isTrigger", true}, {"size", {2, 1, 2}}, {"center", {0, 0.5, 0}}};
  children.push_back({{"name", "NPCPoint"}});
  return {{"name", name}, {"position", {at.x, at.y, at.z}}, {"components", {component, trigger}}, {"children", children}};
}

inline json ServingStage() {
  json player = stagejson::PlayerNode();
  player["position"] = {10, 0, -12};
  json stations = json::array({
      player,
      {{"name", "ServingHire_1"},
       {"position", {0, 0, -6}},
       {"components",
        {{{"type", "HireInteraction"}, {"m_no", kServingHire}, {"m_npcType", 4}, {"m_workerUpgradeType", "Hire"},
          {"m_workerUpgradeLv", 1}}}}},
      stagejson::Zone("Z_ServingHire_1", kServingHire, "ServingHire_1"),
      Pile("FishPile", {-6, 0, 0}, {{"type", "FishObjectStack"}, {"m_ingredientsType", "Fish01"}}),
      Pile("CookPile", {6, 0, 0}, {{"type", "CookObjectStack"}}),
      Pile("ChairDishes", {-6, 0, 6}, {{"type", "ChairDishObjectStack"}}),
      Pile("Washer", {6, 0, 6},
           {{"type", "DishObjectStack"}, {"m_dishTransforms", {"Washer/Rack1", "Washer/Rack2"}}, {"m_dishCounts", {5, 5}}},
           json::array({{{"name", "Rack1"}}, {{"name", "Rack2"}}})),
  });
  json stage = {{"type", "Stage"},
                {"playerController", "Player"},
                {"payToOpenList", {"Z_ServingHire_1"}},
                {"interactionList", {"ServingHire_1"}}};
  json surface = {{"type", "NavMeshSurface"}, {"floors", {{{"center", {0, 0, 0}}, {"size", {40, 40}}}}}};
  return Node("ServingStage", {stage, surface}, stations);
}

class ServingWorld : public StageFixture {
 protected:
  ServingWorld() {
    VariableManager* v = VariableManager::instance();
    // Servers come in at their home point, and any fish at all is worth a trip.
    v->GenerateOnSeat = true;
    v->EnableServingStackCount = {1, 2};
  }
  ~ServingWorld() override {
    VariableManager* v = VariableManager::instance();
    v->GenerateOnSeat = false;
    v->EnableServingStackCount = {3, 6};
    ServingWorkerController::ServingCarryLv = 1;
    ServingWorkerController::ServingSpeedLv = 1;
    ChefSeat::CookStorageLv = 1;
  }

  void Build() { BuildFrom(ServingStage()); }

  void BuildFrom(const json& stageNode) {
    DataManager::instance()->Load([] {});
    UserDataManager* ud = UserDataManager::instance();
    ud->Load([] {});
    ud->SaveStageData(true);
    PickupObjectManager::instance()->Load([] {});
    UseProgress({});
    if (!UIManager::instance()->joystick()) scene.CreateObject("Joystick")->AddComponent<Joystick>();
    stage = LoadStage(stageNode);
    hire = Find<HireInteraction>("ServingHire_1");
    fish = Find<FishObjectStack>("FishPile");
    cook = Find<CookObjectStack>("CookPile");
    chair = Find<ChairDishObjectStack>("ChairDishes");
    washer = Find<DishObjectStack>("Washer");
  }

  // Buys the post; its server.
  ServingWorkerController* Hire() {
    hire->OpenAnimation(false);
    return dynamic_cast<ServingWorkerController*>(hire->HiredWorker());
  }

  void Fill(Stack& pile, PickupObjectType type, int count) {
    for (int i = 0; i < count; ++i) pile.AddStack(PickupObjectManager::instance()->CreatePickupObject(type), true);
  }

  static int Carried(const ServingWorkerController& w) { return w.Stack() ? w.Stack()->StackCount() : 0; }

  Stage* stage = nullptr;
  HireInteraction* hire = nullptr;
  FishObjectStack* fish = nullptr;
  CookObjectStack* cook = nullptr;
  ChairDishObjectStack* chair = nullptr;
  DishObjectStack* washer = nullptr;
};

}  // namespace serving_test
