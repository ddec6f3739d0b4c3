#pragma once
// A headless world for the working stations: the game's environment over an in-memory store,
// the shipped design tables, the saved game, the pool and the tunables, stepped by hand at
// 60 Hz. Stations are the shipped prefabs; the player is the shipped player prefab steered
// through the HUD's stick by keyboard and touch events; a hired worker is a figure with a
// test controller that counts how often it is sent away.
#include <gtest/gtest.h>

#include <string>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "../game_world.h"
#include "engine/physics/character_controller.h"
#include "game/characters/human_controller.h"
#include "game/characters/player/player_controller.h"
#include "game/core/variable_manager.h"
#include "game/data/data_manager.h"
#include "game/items/carried_stacks.h"
#include "game/items/pickup_object_manager.h"
#include "game/save/user_data_manager.h"
#include "game/stations/worker_seat.h"
#include "game/ui/hud/joystick.h"
#include "game/ui/ui_manager.h"

using namespace game;

namespace stations_test {

class TestHiredWorker : public HumanController, public SeatedWorker {
 public:
  void SetMove() override { ++sentAway; }
  int sentAway = 0;
};

class StationsWorld : public testworld::GameWorld {
 protected:
  StationsWorld() {
    env.env().registry->Register<TestHiredWorker>();
    game::DataManager::instance()->Load([] {});
    ud = UserDataManager::instance();
    ud->Load([] {});
    pool = PickupObjectManager::instance();
    pool->Load([] {});
    vm = VariableManager::instance();
    // Made before the characters, so that the stick is read before the player and the seats.
    stick = scene.CreateObject("Joystick")->AddComponent<Joystick>();
    // Touches go to the stick only where no screen element covers them: show the in-game
    // screen rather than the loading screen.
    UIManager::instance()->SetUI(GameStep::InGame);
  }

  eng::GameObject* Spawn(const std::string& prefab, glm::vec3 at, float yaw = 0) {
    eng::GameObject* go = env.env().templates->Instantiate(scene, prefab);
    go->transform().SetLocalPosition(at);
    go->transform().SetLocalEulerAngles(glm::vec3(0, yaw, 0));
    return go;
  }
  template <class T>
  T* SpawnWith(const std::string& prefab, glm::vec3 at, float yaw = 0) {
    return Spawn(prefab, at, yaw)->GetComponent<T>();
  }

  PlayerController* MakePlayer(glm::vec3 at) {
    auto* player = SpawnWith<PlayerController>("prefabs/characters/player.json", at);
    player->Initialize();
    return player;
  }

  TestHiredWorker* MakeWorker(glm::vec3 at, const std::string& name = "Hired") {
    nlohmann::json node = {
        {"name", name},
        {"components",
         {{{"type", "CharacterController"}},
          {{"type", "TestHiredWorker"}, {"m_figure", "Model"}, {"m_BodyPartContoller", "."}},
          {{"type", "BodyPartController"},
           {"m_bodyParts", {"Model/LeftArm/Wrist", "Model/RightArm/Wrist", "Model/Head"}}}}},
        {"children", {{{"prefab", "prefabs/characters/figure.json"}}}}};
    eng::GameObject* go = env.env().templates->InstantiateJson(scene, node, "test-worker.json");
    go->transform().SetLocalPosition(at);
    auto* worker = go->GetComponent<TestHiredWorker>();
    worker->Initialize();
    return worker;
  }

  // Moves a character's controller to `to` in one go, as a quick step would.
  static void WalkTo(HumanController* c, glm::vec3 to) {
    auto* cc = c->gameObject()->GetComponent<eng::CharacterController>();
    cc->Move(to - c->transform().position());
  }

  // The stick held to its rim by an arrow key (a full push), and let go.
  void HoldKey(eng::Key key) { scene.input().Feed({eng::InputEvent::Type::KeyDown, 0, {}, {}, key}); }
  void ReleaseKey(eng::Key key) { scene.input().Feed({eng::InputEvent::Type::KeyUp, 0, {}, {}, key}); }
  // A finger on the stick, dragged to `deflection` of a full push along +x.
  void Touch(float deflection) {
    const glm::vec2 at{640, 300};
    scene.input().Feed({eng::InputEvent::Type::Touch, 0, eng::TouchPhase::Began, at});
    Step();
    scene.input().Feed({eng::InputEvent::Type::Touch, 0, eng::TouchPhase::Moved,
                        at + glm::vec2(stick->radius * deflection, 0)});
  }
  void LiftFinger() {
    scene.input().Feed({eng::InputEvent::Type::Touch, 0, eng::TouchPhase::Ended, {640, 300}});
  }


  int Vibrations() { return env.env().haptics->vibrations; }

  UserDataManager* ud = nullptr;
  PickupObjectManager* pool = nullptr;
  VariableManager* vm = nullptr;
  Joystick* stick = nullptr;
};

}  // namespace stations_test
