#pragma once
// A headless stage for hired workers: a walkable floor, the player far off, two shipped
// fishing places side by side, one fisher hire post with its pay zone and a worker
// entrance. The post is the second fisher post of the stage, so no part-time fisher (who
// would be homed at the first) competes for the seats.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "../../core/stage_fixture.h"
#include "engine/core/game_object.h"
#include "engine/physics/character_controller.h"
#include "game/characters/hired/hired_worker_controller.h"
#include "game/characters/customers/npc_generate_manager.h"
#include "game/characters/player/player_controller.h"
#include "game/core/camera_follow.h"
#include "game/core/variable_manager.h"
#include "game/items/object_stack.h"
#include "game/items/stack.h"
#include "game/items/pickup_object_manager.h"
#include "game/stations/fishing_seat.h"
#include "game/stations/hire_interaction.h"
#include "game/stations/interaction.h"
#include "game/ui/hud/joystick.h"
#include "game/ui/ui_manager.h"

using namespace game;

namespace hired_test {

using nlohmann::json;
using stagejson::Node;

// Interaction numbers of the test stage.
constexpr int kFishPlace1 = 1, kFishPlace2 = 2, kFishHire = 3;
constexpr int kHireLv = 2;

inline json Point(const std::string& name, glm::vec3 p) { return {{"name", name}, {"position", {p.x, p.y, p.z}}}; }

inline json FishingPlace(const std::string& name, int no, int lv, float x) {
  return {{"prefab", "prefabs/stations/fishing_place.json"},
          {"name", name},
          {"position", {x, 0, 0}},
          {"components",
           {{{"type", "ObjectInteractionFishingPlace"}, {"m_no", no}, {"m_fishingUpgradePlaceLv", lv},
             {"m_fishType", "Fish01"}}}},
          {"overrides", {{"Open/Seat", {{"components", {{{"type", "FishingSeat"}, {"m_no", lv}}}}}}}}};
}

inline json HiredStage() {
  json player = stagejson::PlayerNode();
  player["position"] = {8, 0, -10};
  json stations = json::array({
      player,
      FishingPlace("FishingPlace_1", kFishPlace1, 1, -6),
      FishingPlace("FishingPlace_2", kFishPlace2, 2, -1),
      {{"name", "FishHire_2"},
       {"position", {-6, 0, -5}},
       {"components",
        {{{"type", "HireInteraction"}, {"m_no", kFishHire}, {"m_npcType", 1}, {"m_workerUpgradeType", "Hire"},
          {"m_workerUpgradeLv", kHireLv}}}}},
      stagejson::Zone("Z_FishingPlace_1", kFishPlace1, "FishingPlace_1"),
      stagejson::Zone("Z_FishingPlace_2", kFishPlace2, "FishingPlace_2"),
      stagejson::Zone("Z_FishHire_2", kFishHire, "FishHire_2"),
      Node("Paths",
           {{{"type", "PathController"}, {"m_workerVisitRoutes", {"Paths/WorkerEntrance"}}}},
           {Node("WorkerEntrance", {{{"type", "PathData"}}}, {Point("P0", {4, 0, -12}), Point("P1", {4, 0, -8})})}),
  });
  json stage = {{"type", "Stage"},
                {"playerController", "Player"},
                {"pathController", "Paths"},
                {"payToOpenList", {"Z_FishingPlace_1", "Z_FishingPlace_2", "Z_FishHire_2"}},
                {"interactionList", {"FishingPlace_1", "FishingPlace_2", "FishHire_2"}}};
  json surface = {{"type", "NavMeshSurface"}, {"floors", {{{"center", {0, 0, 0}}, {"size", {40, 40}}}}}};
  return Node("HiredStage", {stage, surface}, stations);
}

class HiredWorld : public StageFixture {
 protected:
  HiredWorld() {
    FishingSeat::FishingSpeedLv = 1;
    FishingSeat::FishingStorageLv = 1;
  }
  ~HiredWorld() override { VariableManager::instance()->GenerateOnSeat = false; }

  // Loads the stage over a save that `seed` has prepared (both fishing places open unless it
  // says otherwise).
  void Build(const std::function<void(UserDataManager&)>& seed = {}) {
    DataManager::instance()->Load([] {});
    UserDataManager* ud = UserDataManager::instance();
    ud->Load([] {});
    ud->SetOpenInteraction(kFishPlace1);
    ud->SetOpenInteraction(kFishPlace2);
    if (seed) seed(*ud);
    ud->SaveStageData(true);
    PickupObjectManager::instance()->Load([] {});
    UseProgress({});
    if (!UIManager::instance()->joystick()) scene.CreateObject("Joystick")->AddComponent<Joystick>();
    stage = LoadStage(HiredStage());
    hire = Find<HireInteraction>("FishHire_2");
    seat1 = stage->GetBlankFishing(1);
    seat2 = stage->GetBlankFishing(2);
    player = stage->GetPlayerController();
  }

  HireWorkerController* Worker() const { return dynamic_cast<HireWorkerController*>(hire->HiredWorker()); }
  Joystick* Stick() const { return UIManager::instance()->joystick(); }

  // Walks the player straight onto a spot, as a quick step of the stick would.
  void PutPlayerAt(glm::vec3 at) {
    auto* cc = player->gameObject()->GetComponent<eng::CharacterController>();
    cc->Move(at - player->transform().position());
  }

  Stage* stage = nullptr;
  HireInteraction* hire = nullptr;
  FishingSeat* seat1 = nullptr;
  FishingSeat* seat2 = nullptr;
  PlayerController* player = nullptr;
};

}  // namespace hired_test
