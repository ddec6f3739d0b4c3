/*
 * Builds a stage's root object from a file or from JSON in memory; the two forms differ only there
 * and share BringUp for the rest.
 */
#include "game/core/stage_loader.h"

#include <nlohmann/json.hpp>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/templates/template_library.h"
#include "game/core/game_env.h"
#include "game/core/game_manager.h"
#include "game/core/stage.h"

namespace game {

namespace {
Stage* BringUp(eng::Scene& scene, eng::GameObject* root, const std::string& label) {
  Stage* stage = root->GetComponent<Stage>();
  if (!stage) {
    // The root is destroyed before the throw so that a rejected template leaves no objects behind.
    scene.DestroyImmediate(root);
    throw NotAStageError(label);
  }
  // Set before Initialize, which fills the menu boards and reads the tuna price through
  // CurrentStage.
  GameManager::instance()->CurrentStage = stage;
  stage->Initialize();
  return stage;
}
}  // namespace

Stage* LoadStageTemplate(eng::Scene& scene, const std::string& file) {
  return BringUp(scene, Env().templates->Instantiate(scene, file), file);
}

Stage* LoadStageTemplate(eng::Scene& scene, const nlohmann::json& stageTemplate, const std::string& label) {
  return BringUp(scene, Env().templates->InstantiateJson(scene, stageTemplate, label), label);
}

}  // namespace game
