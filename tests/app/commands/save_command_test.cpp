/*
 * Runs the save command's show, export and import on a prefs.json in a throwaway folder and checks
 * exit codes, messages and the exact bytes left on disk. The fixture writes a small game with the
 * same cipher and store classes the program uses, and Run then calls the command on that folder.
 * Tests spoil the stored file or the import file in between to see what is refused. Comparing the
 * file's text before and after shows whether a command wrote anything. The exit codes are 0 for
 * success, 1 for a failed operation and 2 for wrong usage.
 */
#include "app/commands/save_command.h"

#include <unistd.h>

#include <sstream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/io/files.h"
#include "engine/services/config.h"
#include "engine/services/preference_store.h"
#include "game/save/save_codec.h"

using namespace game;

namespace app {
namespace {

// GoogleTest builds a new object for each test, so the settings, streams and folder never carry
// over from one test to another.
class SaveCommand : public ::testing::Test {
 protected:
  SaveCommand() {
    // The running test is already known while its fixture is being constructed, so its name can go
    // into the folder's name and keep the tests apart.
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    dir = std::filesystem::temp_directory_path() /
          (std::string("sh-savecmd-") + info->name() + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
  }
  ~SaveCommand() override { std::filesystem::remove_all(dir); }

  // Both streams are emptied first, so checks after a call see only that call's output. Text
  // needed later must be parsed or copied before the next Run.
  int Run(std::vector<std::string> args) {
    out.str("");
    err.str("");
    return RunSaveCommand(args, dir, config, out, err);
  }

  // Leaves a game with Money 4321, stages 1 and 2 open and two stage records. The records are
  // encoded with the cipher, while the language is stored as plain text, and the tests rely on
  // both forms.
  void StoreGame() {
    eng::FilePreferenceStore store(dir / "prefs.json");
    game::UserData user;
    user.Money = 4321;
    user.CurrentStageNo = 2;
    user.OpenStageList = {1, 2};
    game::StageData first;
    first.StageLv = 3;
    game::StageBuffetData second;
    // Index 0 of this array appears in the JSON as "BuffetSeat01", so the names count from one.
    second.BuffetSeat[0] = {50};
    store.SetString("GameData", game::EncodeRecord(cipher, user));
    store.SetString("StageData0", game::EncodeRecord(cipher, first));
    store.SetString("StageData1", game::EncodeRecord(cipher, second));
    store.SetString(std::string(game::kLanguageKey), "zh");
    // Puts the values on disk before a command opens the same file through a store of its own.
    store.Flush();
  }

  // Needs an existing file: the optional is dereferenced unchecked, so tests that expect no
  // prefs.json ask the file system instead.
  std::string PrefsText() { return *eng::files::ReadAll(dir / "prefs.json"); }

  eng::Config config;
  // Has to match the key the command uses when the config holds no SaveDataKey, or the stored
  // records could not be decoded.
  game::SaveCipher cipher{game::kDefaultSaveDataKey};
  std::filesystem::path dir;
  std::ostringstream out, err;
};

TEST_F(SaveCommand, ShowExportImportRoundTrip) {
  StoreGame();
  ASSERT_EQ(Run({"show"}), 0) << err.str();
  auto shown = nlohmann::json::parse(out.str());
  EXPECT_EQ(shown["GameData"]["Money"], 4321);
  EXPECT_EQ(shown["StageData0"]["StageLv"], 3);
  EXPECT_EQ(shown["StageData1"]["BuffetSeat01"], nlohmann::json::array({50}));
  EXPECT_EQ(shown["Language"], "zh") << "the player's language moves with the saved game";

  auto file = dir / "export.json";
  ASSERT_EQ(Run({"export", file.string()}), 0) << err.str();
  EXPECT_EQ(nlohmann::json::parse(*eng::files::ReadAll(file)), shown);

  const std::string before = PrefsText();
  // With the store gone, the import can only draw on the exported file. The byte comparison after
  // it also requires that encoding the same record gives the same text each time.
  std::filesystem::remove(dir / "prefs.json");
  ASSERT_EQ(Run({"import", file.string()}), 0) << err.str();
  EXPECT_EQ(PrefsText(), before);
}

TEST_F(SaveCommand, ImportRefusesAFaultyFileAndWritesNothing) {
  StoreGame();
  const std::string before = PrefsText();
  struct Case {
    const char* what;
    std::string content;
    const char* mentioned;
  };
  // Most rows carry a good GameData with Money 5 beside the fault. An import that wrote records as
  // it went would change the stored 4321 before reaching the bad one, so the whole file must be
  // checked first.
  const Case cases[] = {
      {"not JSON", R"({"GameData": {"Money": 5)", "not valid JSON"},
      {"wrong type", R"({"GameData": {"Money": 5}, "StageData0": {"StageLv": "three"}})",
       "\"StageLv\""},
      {"unknown key", R"({"GameData": {"Money": 5}, "../evil": {}})", "../evil"},
      {"record not an object", R"({"GameData": 5})", "GameData"},
      {"a language the game does not speak", R"({"GameData": {"Money": 5}, "Language": "xx"})",
       "member \"Language\" is \"xx\", the game speaks zh, en"},
      {"a language that is not text", R"({"GameData": {"Money": 5}, "Language": ["zh"]})",
       "member \"Language\" is array"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto file = dir / "bad.json";
    eng::files::WriteAtomic(file, c.content);
    EXPECT_EQ(Run({"import", file.string()}), 1);
    EXPECT_NE(err.str().find(file.string()), std::string::npos) << err.str();
    EXPECT_NE(err.str().find(c.mentioned), std::string::npos) << err.str();
    EXPECT_EQ(PrefsText(), before);
  }
}

TEST_F(SaveCommand, ImportKeepsThePreviousFileAndWarnsOfUnknownMembers) {
  StoreGame();
  {
    // The block closes this store before the command reads the file.
    eng::FilePreferenceStore store(dir / "prefs.json");
    store.SetString(std::string(game::kLanguageKey), "en");
  }
  ASSERT_EQ(Run({"show"}), 0) << err.str();
  EXPECT_EQ(err.str(), "") << "the language setting is not a stray record";
  EXPECT_EQ(nlohmann::json::parse(out.str())[game::kLanguageKey], "en");
  auto file = dir / "in.json";
  // A misspelt member inside a known record only earns a warning, and Money still goes from 4321
  // to 7. An unknown record name, by contrast, is refused.
  eng::files::WriteAtomic(file, R"({"GameData": {"Mony": 99999, "Money": 7}})");
  ASSERT_EQ(Run({"import", file.string()}), 0) << err.str();
  EXPECT_NE(err.str().find("GameData.Mony"), std::string::npos) << err.str();
  eng::FilePreferenceStore store(dir / "prefs.json");
  EXPECT_EQ(game::DecodeRecord<game::UserData>(cipher, *store.GetString("GameData")).Money, 7);
  // StageData1 is not in the imported file and stays, so an import replaces the records it names
  // and leaves the others.
  EXPECT_TRUE(store.HasKey("StageData1"));
  EXPECT_EQ(store.GetString(std::string(game::kLanguageKey)), "en")
      << "an import without a language keeps the player's";
  int kept = 0;
  for (const auto& e : std::filesystem::directory_iterator(dir))
    kept += e.path().filename().string().rfind("prefs.json.before-import-", 0) == 0;
  EXPECT_EQ(kept, 1);
}

TEST_F(SaveCommand, UndecodableRecordsAreReportedAndNotExported) {
  StoreGame();
  {
    eng::FilePreferenceStore store(dir / "prefs.json");
    store.SetString("StageData0", "garbage!");
  }
  // Show fails but still prints what it could decode.
  EXPECT_EQ(Run({"show"}), 1);
  EXPECT_NE(err.str().find("\"StageData0\""), std::string::npos) << err.str();
  EXPECT_EQ(nlohmann::json::parse(out.str())["GameData"]["Money"], 4321);
  auto file = dir / "export.json";
  EXPECT_EQ(Run({"export", file.string()}), 1);
  // Export is all or nothing: one bad record means no file, so that nobody keeps an incomplete
  // copy as a full one.
  EXPECT_FALSE(std::filesystem::exists(file));
}

TEST_F(SaveCommand, ShowPrintsTheGoodRecordsOfAFileWithANonTextValueAndChangesNothing) {
  StoreGame();
  auto prefs = nlohmann::json::parse(PrefsText());
  prefs["StageData0"] = 12;
  eng::files::WriteAtomic(dir / "prefs.json", prefs.dump(1));
  const std::string before = PrefsText();

  EXPECT_EQ(Run({"show"}), 1);
  auto shown = nlohmann::json::parse(out.str());
  EXPECT_EQ(shown["GameData"]["Money"], 4321);
  EXPECT_TRUE(shown["StageData1"]["BuffetSeat01"] == nlohmann::json::array({50}));
  EXPECT_FALSE(shown.contains("StageData0"));
  EXPECT_NE(err.str().find("\"StageData0\" is 12, not text"), std::string::npos) << err.str();
  EXPECT_EQ(PrefsText(), before);
  // One entry means that prefs.json is alone in the folder, with no backup or temporary file left
  // beside it.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), {}), 1);
}

TEST_F(SaveCommand, HostileNestingIsRefusedWithoutACrash) {
  // A hundred thousand open brackets would exhaust the stack of a parser that recurses once per
  // level, so a depth limit has to stop it earlier. The text is otherwise well formed, which
  // leaves depth as the only reason to refuse it.
  const std::string deep = "{\"GameData\":{\"Money\":" + std::string(100000, '[') +
                           std::string(100000, ']') + "}}";
  auto file = dir / "deep.json";
  eng::files::WriteAtomic(file, deep);
  EXPECT_EQ(Run({"import", file.string()}), 1);
  EXPECT_NE(err.str().find("nested deeper than"), std::string::npos) << err.str();
  EXPECT_FALSE(std::filesystem::exists(dir / "prefs.json"));

  // The same text now serves as the store itself, because show reads by another path than import
  // and needs the limit too.
  eng::files::WriteAtomic(dir / "prefs.json", deep);
  EXPECT_EQ(Run({"show"}), 1);
  EXPECT_NE(err.str().find("nested deeper than"), std::string::npos) << err.str();
  EXPECT_EQ(PrefsText(), deep);
}

TEST_F(SaveCommand, UsageAndSettings) {
  EXPECT_EQ(Run({}), 2);
  EXPECT_EQ(Run({"export"}), 2);
  EXPECT_EQ(Run({"frobnicate"}), 2);
  EXPECT_NE(err.str().find("frobnicate"), std::string::npos);
  EXPECT_EQ(Run({"show"}), 1);  // no saved game yet
  EXPECT_NE(err.str().find("prefs.json"), std::string::npos);
  eng::files::WriteAtomic(dir / "prefs.json", "{torn");
  EXPECT_EQ(Run({"show"}), 1);
  EXPECT_EQ(PrefsText(), "{torn") << "a read-only command must not move the file";

  config = eng::Config(nlohmann::json{{"SaveDataKey", "short"}});
  EXPECT_EQ(Run({"show"}), 1);
  EXPECT_NE(err.str().find("SaveDataKey"), std::string::npos);
  EXPECT_EQ(err.str().find("short"), std::string::npos) << "key text in the message";

  // A key of the wrong type is refused rather than replaced by the built-in key.
  config = eng::Config(nlohmann::json{{"SaveDataKey", 12345}});
  EXPECT_EQ(Run({"show"}), 1);
  EXPECT_NE(err.str().find("SaveDataKey setting must be"), std::string::npos) << err.str();
}

TEST_F(SaveCommand, ExportOntoAFolderSaysSo) {
  StoreGame();
  EXPECT_EQ(Run({"export", dir.string()}), 1);
  EXPECT_NE(err.str().find("it is a folder"), std::string::npos) << err.str();
  // "Success" is the C library's text for error number zero, which would appear if the message
  // were built from an error code that was never set.
  EXPECT_EQ(err.str().find("Success"), std::string::npos) << err.str();
}

}  // namespace
}  // namespace app
