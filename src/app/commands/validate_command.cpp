#include "app/commands/validate_command.h"

#include "app/sound_check.h"
#include "app/text_check.h"

#include <vector>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "game/core/game_env.h"
#include "game/core/game_sound.h"
#include "game/core/game_manager.h"
#include "game/core/stage.h"
#include "game/core/stage_loader.h"
#include "game/data/data_manager.h"
#include "game/data/table_set.h"
#include "game/save/user_data_manager.h"

using namespace game;

namespace app {

int RunValidateCommand(const Options& o, std::ostream& out, std::ostream& err,
                       const std::function<void(eng::ComponentRegistry&)>& registerMore) {
  std::vector<std::string> problems;
  eng::LogCapture log;
  game::TableLoadResult tables = game::LoadTables(o.assetsDir);
  if (!tables.Ok()) problems.push_back(tables.error);

  game::LocalGameEnv env(o.assetsDir, "", eng::Config{});
  // Content may not rely on a component kind that is registered but does nothing yet.
  env.env().templates->SetRefuseNotImplemented(true);
  if (registerMore) registerMore(*env.env().registry);
  std::vector<std::string> templates = {"scenes/boot.json"};
  {
    eng::Scene scene;
    try {
      eng::GameObject* boot = env.env().templates->Instantiate(scene, "scenes/boot.json");
      if (auto* gm = boot->GetComponentInChildren<GameManager>(true)) {
        if (gm->stageList.empty()) problems.push_back("scenes/boot.json: GameManager lists no stage templates");
        for (auto& s : gm->stageList) templates.push_back(s);
      } else {
        problems.push_back("scenes/boot.json: no GameManager component");
      }
    } catch (const std::exception& e) {
      problems.push_back(e.what());
    }
  }
  for (const auto& line : log.Lines())
    if (line.level == eng::LogLevel::Error) problems.push_back(line.text);
  // Each stage is built and initialised the way the game does it, so that every target name
  // of its progress table is resolved against the template it will meet.
  for (size_t i = 1; i < templates.size() && tables.Ok(); ++i) {
    eng::LogCapture stageLog;
    eng::Scene scene;
    try {
      GameManager* gm = env.env().templates->Instantiate(scene, "scenes/boot.json")->GetComponentInChildren<GameManager>(true);
      DataManager::instance()->Load([] {});
      UserDataManager::instance()->Load([] {});
      gm->CurrentStageNo = int(i);  // after Load, which sets the saved stage
      Stage* stage = LoadStageTemplate(scene, templates[i]);
      // Lists the stage reads by its level: an empty one leaves customers that eat nothing
      // and pay nothing, VIPs and tuna that bring nothing, or no menu to open dishes on.
      auto requireEntries = [&](const char* field, size_t count, const char* meaning) {
        if (count == 0) problems.push_back(templates[i] + ": Stage." + field + " is empty; " + meaning);
      };
      requireEntries("menus", stage->menus.size(), "the stage has no menu board to open dishes on");
      requireEntries("eatFoodCount", stage->eatFoodCount.size(), "customers would not know how much to eat");
      requireEntries("vipMoneyList", stage->vipMoneyList.size(), "a VIP would pay nothing");
      requireEntries("tunaMoneyList", stage->tunaMoneyList.size(), "a tuna dish would earn nothing");
    } catch (const std::exception& e) {
      problems.push_back(e.what());
    }
    for (const auto& line : stageLog.Lines())
      if (line.level == eng::LogLevel::Error) problems.push_back(templates[i] + ": " + line.text);
  }
  for (std::string& p : CheckSounds(o.assetsDir, game::sound::NamedClips())) problems.push_back(std::move(p));
  for (std::string& p : CheckTextKeys(o.assetsDir, *env.env().texts)) problems.push_back(std::move(p));
  for (const auto& p : problems) err << p << "\n";
  if (problems.empty()) {
    out << "validate: " << templates.size() << " templates and the design tables are consistent\n";
    return 0;
  }
  out << "validate: " << problems.size() << " problem(s)\n";
  return 1;
}

}  // namespace app
