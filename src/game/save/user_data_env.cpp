// How the saved game plugs into the running game: the environment's store and settings, and
// the managers that know the stage numbers and the money per bundle.
#include "engine/core/scene.h"
#include "game/core/game_env.h"
#include "game/core/game_manager.h"
#include "game/core/variable_manager.h"
#include "game/data/data_manager.h"
#include "game/save/user_data_manager.h"

namespace game {

void UserDataManager::SetupFromEnv() {
  GameEnv& env = Env();
  UserDataHooks hooks;
  hooks.isBuffetStage = [](int index) { return GameManager::instance()->IsBuffetStage(index); };
  hooks.currentStageNoForSave = [] { return GameManager::instance()->CurrentStageNo_ForSave(); };
  hooks.onCurrentStageLoaded = [](int no) { GameManager::instance()->CurrentStageNo = no; };
  hooks.moneyPerBundle = [] { return VariableManager::instance()->MoneyPerBundle; };
  hooks.realTime = [] {
    eng::Scene* s = eng::Scene::Current();
    return s ? s->time().realtimeSinceStartup : 0.0;
  };
  hooks.bounds = [] { return BoundsFrom(*DataManager::instance(), *VariableManager::instance()); };
  hooks.onMoneyChanged = [this] {
    if (onMoneyChanged) onMoneyChanged();
  };
  Setup(*env.prefs, SaveDataKeyFrom(env.config), env.dataDir, std::move(hooks));
}

}  // namespace game
