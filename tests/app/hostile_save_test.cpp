// Saved games that decode but hold values no play could have produced. Each must leave a game
// that starts and plays, with the log naming what was moved into range, and `save import`
// must refuse each one without writing anything.
#include <unistd.h>

#include <filesystem>
#include <sstream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/commands/save_command.h"
#include "app/game_session.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/io/files.h"
#include "engine/services/config.h"
#include "engine/services/preference_store.h"
#include "game/core/game_manager.h"
#include "game/save/save_codec.h"
#include "game/save/user_data_manager.h"

namespace app {
namespace {

using Json = nlohmann::ordered_json;

struct Hostile {
  const char* name;
  const char* record;   // "GameData" or "StageData0"
  Json members;         // merged into a sound record
  const char* logged;   // the member the log line names
};

const Hostile kHostile[] = {
    {"fishing pile count", "StageData0", {{"FishingStackCountList", {2147483647}}}, "FishingStackCountList[0]"},
    {"dish pile count", "StageData0", {{"DishStackList", {2147483647}}}, "DishStackList[0]"},
    {"a million dishes", "StageData0", {{"DishStackList", {1000000}}}, "DishStackList[0]"},
    {"ingredient count", "StageData0", {{"CookIngredientsTypeList", {0}}, {"CookIngredientsCountList", {2147483647}}},
     "CookIngredientsCountList[0]"},
    {"open stage far away", "GameData", {{"OpenStageList", {1, 2147483647}}}, "OpenStageList[1]"},
    {"money -1", "GameData", {{"Money", -1}}, "Money"},
    {"money at the lowest", "GameData", {{"Money", -2147483648LL}}, "Money"},
    {"level -1", "StageData0", {{"StageLv", -1}}, "StageLv"},
    {"level at the highest", "StageData0", {{"StageLv", 2147483647}}, "StageLv"},
    {"stage 99", "GameData", {{"CurrentStageNo", 99}}, "CurrentStageNo"},
    {"money pile", "StageData0", {{"MoneyStackCount", 2147483647}}, "MoneyStackCount"},
    {"bill near the limit", "StageData0", {{"SushibarCustomerList", {2147483600}}, {"WaitCounterCustomerList", {-5}}},
     "WaitCounterCustomerList[0]"},
};

class HostileSave : public ::testing::Test {
 protected:
  HostileSave() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    dir = std::filesystem::temp_directory_path() /
          (std::string("sh-hostile-") + info->name() + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
  }
  ~HostileSave() override { std::filesystem::remove_all(dir); }

  // A sound record of that kind with the hostile members merged in.
  static Json RecordWith(const Hostile& h) {
    Json j = std::string(h.record) == "GameData" ? game::ToJson(game::UserData{}) : game::ToJson(game::StageData{});
    if (std::string(h.record) == "GameData") {
      j["CurrentStageNo"] = 1;
      j["OpenStageList"] = {1};
    }
    for (auto it = h.members.begin(); it != h.members.end(); ++it) j[it.key()] = it.value();
    return j;
  }

  void StoreRaw(const std::string& key, const Json& record) {
    eng::FilePreferenceStore store(dir / "prefs.json");
    store.SetString(key, game::EncodeStoredJson(cipher, record));
    store.Flush();
  }

  game::SaveCipher cipher{game::kDefaultSaveDataKey};
  std::filesystem::path dir;
};

TEST_F(HostileSave, TheGameStartsAndPlaysAndTheLogNamesWhatWasMovedIntoRange) {
  for (const auto& h : kHostile) {
    SCOPED_TRACE(h.name);
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    StoreRaw(h.record, RecordWith(h));

    eng::LogCapture log;
    {
      GameSession session({SH_SOURCE_ASSETS, dir, 7, true});
      session.Start();
      const float dt = eng::Time::kFixedStep;
      while (session.scene().time().time < 40.0) session.Step(dt, dt);
      EXPECT_TRUE(session.InGame());
      auto* ud = game::UserDataManager::instance();
      EXPECT_GE(ud->Money(), 0);
      EXPECT_GE(game::GameManager::instance()->CurrentStageNo, 1);
      EXPECT_LE(game::GameManager::instance()->CurrentStageNo, 3);
      EXPECT_GE(ud->StageLv(), 1);
      EXPECT_LT(ud->StageLv(), 1000);
      EXPECT_LE(ud->MoneyStack(), 10000);
    }
    EXPECT_TRUE(log.ContainsError(std::string("\"") + h.record + "\": " + h.logged + " was")) << h.logged;
  }
}

TEST_F(HostileSave, ImportRefusesEachNamingTheMemberAndTheRange) {
  for (const auto& h : kHostile) {
    SCOPED_TRACE(h.name);
    Json doc = Json::object();
    doc[h.record] = RecordWith(h);
    auto file = dir / "import.json";
    eng::files::WriteAtomic(file, doc.dump());
    std::ostringstream out, err;
    EXPECT_EQ(RunSaveCommand({"import", file.string()}, dir, eng::Config{}, out, err), 1);
    EXPECT_NE(err.str().find(std::string("member \"") + h.logged + "\" is"), std::string::npos) << err.str();
    EXPECT_NE(err.str().find("the game holds"), std::string::npos) << err.str();
    EXPECT_FALSE(std::filesystem::exists(dir / "prefs.json"));
  }
}

TEST_F(HostileSave, DeepNestingInAStoredRecordIsKeptAsideAndTheGameStarts) {
  std::string deep = "{\"Money\":" + std::string(100000, '[') + std::string(100000, ']') + "}";
  {
    eng::FilePreferenceStore store(dir / "prefs.json");
    store.SetString("GameData", cipher.Encrypt(deep));
    store.Flush();
  }
  eng::LogCapture log;
  {
    GameSession session({SH_SOURCE_ASSETS, dir, 7, true});
    session.Start();
    const float dt = eng::Time::kFixedStep;
    while (session.scene().time().time < 10.0) session.Step(dt, dt);
    EXPECT_TRUE(session.InGame());
  }
  EXPECT_TRUE(log.ContainsError("nested deeper than"));
}

}  // namespace
}  // namespace app
