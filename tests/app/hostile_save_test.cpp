// Saved games that decode but hold values no play could have produced. Each must leave a game
// that starts and plays, with the log naming what was moved into range, and `save import`
// must refuse each one without writing anything. The values go into a save that a minute of
// play produced, with the counter, the belt's chairs and a fishing seat open, so that each
// restored value reaches the station it fills and is played with there.
#include <unistd.h>

#include <filesystem>
#include <map>
#include <sstream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/autoplay/autoplayer.h"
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
     "SushibarCustomerList[0]"},
    // Paid at the counter, a bill becomes one money bundle per ten: two hundred million objects.
    {"bill at the limit", "StageData0", {{"WaitCounterCustomerList", {2147483647, 20}}}, "WaitCounterCustomerList[0]"},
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

  // A minute of the autoplayer on stage 1 from a new game, once for every case: its global and
  // stage records as JSON.
  static void SetUpTestSuite() {
    const auto played = std::filesystem::temp_directory_path() / ("sh-hostile-played-" + std::to_string(::getpid()));
    std::filesystem::remove_all(played);
    {
      eng::LogCapture quiet;
      GameSession session({SH_SOURCE_ASSETS, played, 7, true});
      Autoplayer autoplayer(session.scene());
      session.Start();
      Play(session, autoplayer, 60.0);
      session.Quit();
    }
    const game::SaveCipher cipher{game::kDefaultSaveDataKey};
    eng::FilePreferenceStore store(played / "prefs.json");
    for (const char* key : {"GameData", "StageData0"})
      PlayedRecords()[key] = game::DecodeStoredJson(cipher, store.GetString(key).value_or(""));
    std::filesystem::remove_all(played);
  }
  static std::map<std::string, Json>& PlayedRecords() {
    static std::map<std::string, Json> records;
    return records;
  }

  static void Play(GameSession& session, Autoplayer& autoplayer, double seconds) {
    const float dt = eng::Time::kFixedStep;
    const double until = session.scene().time().time + seconds;
    while (session.scene().time().time < until) {
      if (session.InGame()) autoplayer.Tick();
      session.Step(dt, dt);
    }
  }

  // The played record of that kind with the hostile members merged in.
  static Json RecordWith(const Hostile& h) {
    Json j = PlayedRecords().at(h.record);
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
  ASSERT_EQ(PlayedRecords().at("StageData0").value("StageLv", 0) > 1, true) << "the minute of play opened nothing";
  for (const auto& h : kHostile) {
    SCOPED_TRACE(h.name);
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    for (const auto& [key, record] : PlayedRecords()) StoreRaw(key, key == h.record ? RecordWith(h) : record);

    eng::LogCapture log;
    {
      GameSession session({SH_SOURCE_ASSETS, dir, 7, true});
      Autoplayer autoplayer(session.scene());
      session.Start();
      Play(session, autoplayer, 30.0);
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
    for (const auto& [key, record] : PlayedRecords()) doc[key] = key == h.record ? RecordWith(h) : record;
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
