#pragma once
// A headless world for the characters: the game's environment over an in-memory store, the
// shipped design tables, the HUD's stick (made first, so it reads its input before the
// player steers by it) and the player built from its prefab, stepped at 60 Hz.
#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include "engine/animation/animator.h"
#include "../game_world.h"
#include "game/characters/player/player_controller.h"
#include "game/data/data_manager.h"
#include "game/items/carried_stacks.h"
#include "game/save/save_cipher.h"
#include "game/save/user_data_manager.h"
#include "game/ui/hud/joystick.h"

using namespace game;

namespace characters_test {

class CharacterWorld : public testworld::GameWorld {
 protected:
  // Where a finger lands on the stick, and the stick's travel for a full push.
  static constexpr glm::vec2 kStickCentre{640, 200};

  CharacterWorld() {
    PlayerController::PlayerSpeedLv = 1;
    PlayerController::PlayerCarryLv = 1;
    data = scene.CreateObject("DataManager")->AddComponent<game::DataManager>();
    data->Load([] {});
    // The player's pile taps the haptics when the saved option allows it.
    ud = scene.CreateObject("UserDataManager")
             ->AddComponent<UserDataManager>(store, game::kDefaultSaveDataKey, std::filesystem::path());
    ud->Load([] {});
    stick = scene.CreateObject("HUD")->AddComponent<Joystick>();
    playerObject = env.env().templates->Instantiate(scene, "prefabs/characters/player.json");
    player = playerObject->GetComponent<PlayerController>();
    player->Initialize();
  }
  ~CharacterWorld() override {
    PlayerController::PlayerSpeedLv = 1;
    PlayerController::PlayerCarryLv = 1;
  }

  // Puts a finger on the stick and drags it by `push` (in full pushes) towards `direction`;
  // the drag takes effect from the second frame.
  void Press(glm::vec2 direction, float push) {
    Touch(eng::TouchPhase::Began, kStickCentre);
    Step();
    Touch(eng::TouchPhase::Moved, kStickCentre + glm::normalize(direction) * push * stick->radius);
    Step();
  }
  void Release() { Touch(eng::TouchPhase::Ended, kStickCentre); }
  void Touch(eng::TouchPhase phase, glm::vec2 at) {
    eng::InputEvent e;
    e.phase = phase;
    e.position = at;
    scene.input().Feed(e);
  }
  eng::Transform& body() { return playerObject->transform(); }
  eng::Animator* animator() { return player->Animator(); }

  game::DataManager* data = nullptr;
  UserDataManager* ud = nullptr;
  Joystick* stick = nullptr;
  eng::GameObject* playerObject = nullptr;
  PlayerController* player = nullptr;
};

}  // namespace characters_test
