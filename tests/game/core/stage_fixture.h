#pragma once
// A headless game with the managers loaded and a stage built from an in-memory template;
// Find looks below the stage once it is loaded.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "../game_world.h"
#include "game/core/game_manager.h"
#include "game/core/stage.h"
#include "game/core/stage_loader.h"
#include "game/data/data_manager.h"
#include "game/data/table_loaders.h"
#include "game/data/table_set.h"
#include "game/save/user_data_manager.h"
#include "game/ui/ui_manager.h"

using namespace game;

class StageFixture : public testworld::GameWorld {
 protected:
  // Loads the tables and the saved game, instantiates `stageJson` and initialises it.
  Stage* LoadStage(const nlohmann::json& stageJson) {
    DataManager::instance()->Load([] {});
    UserDataManager::instance()->Load([] {});
    Stage* stage = LoadStageTemplate(scene, stageJson, "test-stage.json");
    root = stage->gameObject();
    // Play as the game does once loaded: the in-game screen, not the loading screen, is up.
    UIManager::instance()->SetUI(GameStep::InGame);
    return stage;
  }
  // Replaces the shipped progress table with `rows` (stage numbers as given).
  void UseProgress(std::vector<game::CSVProgressData> rows) {
    game::TableLoadResult tables = game::LoadTables(SH_SOURCE_ASSETS);
    ASSERT_TRUE(tables.Ok()) << tables.error;
    for (auto& script : tables.tables.csvtoScripts)
      if (auto* p = dynamic_cast<game::LoadStageProgress*>(script.get())) {
        auto copy = std::make_shared<game::LoadStageProgress>(*p);
        copy->datas = std::move(rows);
        script = copy;
        break;
      }
    DataManager::instance()->csvtoScripts = tables.tables.csvtoScripts;
  }
};

// Template nodes for test stages.
namespace stagejson {
inline nlohmann::json Node(const std::string& name, nlohmann::json components = nlohmann::json::array(),
                           nlohmann::json children = nlohmann::json::array()) {
  return {{"name", name}, {"components", components}, {"children", children}};
}
// The player's character from its prefab.
inline nlohmann::json PlayerNode() { return {{"prefab", "prefabs/characters/player.json"}, {"name", "Player"}}; }
// A pay zone with a trigger, for `interaction` (a path), numbered `no`.
inline nlohmann::json Zone(const std::string& name, int no, const std::string& interaction,
                           nlohmann::json extra = nlohmann::json::object()) {
  nlohmann::json pay = {{"type", "PayToOpen"}, {"m_no", no}, {"m_interaction", interaction}};
  pay.update(extra);
  return Node(name, {pay, {{"type", "Collider"}, {"isTrigger", true}, {"size", {2, 1, 2}}}});
}
}  // namespace stagejson
