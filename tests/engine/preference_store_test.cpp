/*
 * Tests the JSON file behind the preference store: what reaches the disk, when, and what survives
 * a failed write or a damaged file. Changes wait in memory until Tick finds the interval passed or
 * Flush is called; the new content then goes to a temporary file that is renamed over the old one.
 * The beforeRename hook sits between those two steps, so a test can throw there and find the old
 * file intact. Loading happens in the constructor, so tests that expect load errors create the
 * LogCapture first.
 */
#include "engine/services/preference_store.h"

#include <unistd.h>

#include <filesystem>
#include <stdexcept>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/io/files.h"

namespace eng {
namespace {

// Thrown from beforeRename to cut a save short. Flush passes it on to the caller, while Tick
// catches it and logs its text.
struct CrashDuringSave : std::runtime_error {
  CrashDuringSave() : std::runtime_error("simulated crash") {}
};

class PreferenceFile : public ::testing::Test {
 protected:
  PreferenceFile() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // Test name plus process id keeps tests in parallel processes apart; a directory left over
    // under the same name is cleared before use.
    dir = std::filesystem::temp_directory_path() /
          (std::string("sh-prefs-") + info->name() + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    file = dir / "prefs.json";
  }
  ~PreferenceFile() override { std::filesystem::remove_all(dir); }

  // Parses what is really on disk instead of asking the store. The file must exist, since ReadAll
  // gives nullopt for a missing one and the result is dereferenced.
  nlohmann::json OnDisk() const { return nlohmann::json::parse(*files::ReadAll(file)); }

  std::filesystem::path dir;
  std::filesystem::path file;
};

TEST_F(PreferenceFile, ACrashDuringAWriteLeavesThePreviousCompleteFile) {
  {
    FilePreferenceStore store(file);
    store.SetString("GameData", "first");
    store.SetString("StageData0", "stage");
    store.Flush();

    store.SetString("GameData", "second");
    bool reached = false;
    store.beforeRename = [&](const std::filesystem::path& temp) {
      // The new file is complete beside the old one when the crash comes.
      reached = true;
      EXPECT_EQ(nlohmann::json::parse(*files::ReadAll(temp))["GameData"], "second");
      throw CrashDuringSave();
    };
    EXPECT_THROW(store.Flush(), CrashDuringSave);
    EXPECT_TRUE(reached);
    EXPECT_EQ(OnDisk(), (nlohmann::json{{"GameData", "first"}, {"StageData0", "stage"}}));
    EXPECT_FALSE(std::filesystem::exists(dir / "prefs.json.tmp"));
    EXPECT_TRUE(store.Dirty()) << "the change must still be waiting to be written";

    // The next write after the crash goes through and carries the change.
    store.beforeRename = nullptr;
    store.Flush();
    EXPECT_EQ(OnDisk()["GameData"], "second");
  }
  // The first store is gone by now, so these values can come from the file alone.
  FilePreferenceStore reopened(file);
  EXPECT_EQ(reopened.GetString("GameData"), "second");
  EXPECT_EQ(reopened.GetString("StageData0"), "stage");
}

TEST_F(PreferenceFile, AFailedPeriodicWriteIsRetriedOnALaterTick) {
  FilePreferenceStore store(file, 1.0);
  store.SetString("GameData", "v1");
  store.Tick(10.0);
  ASSERT_EQ(OnDisk()["GameData"], "v1");

  store.SetString("GameData", "v2");
  store.beforeRename = [](const std::filesystem::path&) { throw CrashDuringSave(); };
  {
    LogCapture log;
    store.Tick(11.0);  // the failure is logged, never thrown out of the frame
    EXPECT_TRUE(log.ContainsError("simulated crash"));
  }
  EXPECT_EQ(OnDisk()["GameData"], "v1");
  // The wait restarts at the failed attempt: 11.5 is 1.5 after the last good write at 10.0 but
  // just 0.5 after the failure at 11.0, so the retry comes at 12.0.
  store.beforeRename = nullptr;
  store.Tick(11.5);  // within the interval: still waiting
  EXPECT_EQ(OnDisk()["GameData"], "v1");
  store.Tick(12.0);
  EXPECT_EQ(OnDisk()["GameData"], "v2");
}

TEST_F(PreferenceFile, WritesAreBatchedToTheIntervalAndFlushedAtOnce) {
  FilePreferenceStore store(file, 1.0);
  store.SetString("GameData", "a");
  store.Tick(5.0);
  store.SetString("GameData", "b");
  // Half an interval after the write at 5.0, so b stays in memory until Flush, which does not wait
  // for the interval.
  store.Tick(5.5);
  EXPECT_EQ(OnDisk()["GameData"], "a");
  store.Flush();
  EXPECT_EQ(OnDisk()["GameData"], "b");
}

// A put-off value is made only when something needs it, once, and always as the latest call
// left it; one replaced or deleted before then is never made.
TEST_F(PreferenceFile, PutOffValuesAreMadeWhenNeededAndTheLatestWins) {
  FilePreferenceStore store(file, 1.0);
  int made = 0;
  // Builds a value function that counts its runs in made. The text is captured by copy because the
  // parameter is gone by the time the store calls the function.
  auto text = [&made](std::string v) {
    return [&made, v] {
      ++made;
      return v;
    };
  };
  store.SetDeferred("StageData0", text("first"));
  store.SetDeferred("StageData0", text("second"));
  EXPECT_EQ(made, 0);
  EXPECT_TRUE(store.HasKey("StageData0"));
  EXPECT_EQ(store.GetString("StageData0"), "second");
  EXPECT_EQ(made, 1) << "the replaced one is never made";
  EXPECT_EQ(store.GetString("StageData0"), "second");
  EXPECT_EQ(made, 1) << "made once";

  // GetString has already made this value, so writing it does not run the function again.
  store.Tick(10.0);
  EXPECT_EQ(OnDisk()["StageData0"], "second");
  store.SetDeferred("StageData0", text("third"));
  store.Tick(10.5);
  EXPECT_EQ(OnDisk()["StageData0"], "second") << "still batched to the interval";
  EXPECT_EQ(made, 1);
  store.Tick(11.0);
  EXPECT_EQ(OnDisk()["StageData0"], "third");

  // made stands at 2 here, for second and third. The replaced lost and the deleted gone add
  // nothing; the last third equals the text on disk, yet its function still has to run, giving 3.
  store.SetDeferred("GameData", text("lost"));
  store.SetString("GameData", "kept");
  store.SetDeferred("StageData1", text("gone"));
  store.DeleteKey("StageData1");
  store.SetDeferred("StageData0", text("third"));
  EXPECT_FALSE(store.HasKey("StageData1"));
  store.Flush();
  EXPECT_EQ(made, 3) << "only the unchanged third is made again";
  EXPECT_EQ(OnDisk()["GameData"], "kept");
  EXPECT_FALSE(OnDisk().contains("StageData1"));
  EXPECT_EQ(store.All().at("StageData0"), "third");
}

TEST_F(PreferenceFile, AnUnreadableFileIsKeptAsideAndTheStoreStartsEmpty) {
  ASSERT_TRUE(files::ReadAll(file) == std::nullopt);
  // JSON cut off in the middle of a string, as a torn write would leave it.
  files::WriteAtomic(file, "{\"GameData\": \"tor");
  LogCapture log;
  FilePreferenceStore store(file);
  EXPECT_FALSE(store.HasKey("GameData"));
  EXPECT_TRUE(log.ContainsError(file.string()));
  int kept = 0;
  for (const auto& e : std::filesystem::directory_iterator(dir)) {
    if (e.path().filename().string().rfind("prefs.json.unreadable-", 0) == 0) {
      ++kept;
      EXPECT_EQ(files::ReadAll(e.path()), "{\"GameData\": \"tor");
    }
  }
  EXPECT_EQ(kept, 1);
}

TEST_F(PreferenceFile, OneValueThatIsNotTextLeavesTheOtherKeysInUse) {
  const std::string original = "{\"GameData\": \"g\", \"StageData0\": 7, \"StageData1\": \"s\"}";
  files::WriteAtomic(file, original);

  // Reading alone changes nothing in the directory.
  auto read = ReadPreferenceFile(file);
  // One bad value is no error for the file as a whole: two values load and the number is reported
  // under its key.
  EXPECT_TRUE(read.error.empty());
  EXPECT_EQ(read.values.size(), 2u);
  ASSERT_EQ(read.skipped.size(), 1u);
  EXPECT_NE(read.skipped[0].find("StageData0"), std::string::npos);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), {}), 1);

  LogCapture log;
  {
    // Opening the store, unlike the plain read, logs the bad key and makes the copy. The block
    // ends the store before the file is compared, so its destruction must not write either.
    FilePreferenceStore store(file);
    EXPECT_EQ(store.GetString("GameData"), "g");
    EXPECT_EQ(store.GetString("StageData1"), "s");
    EXPECT_FALSE(store.HasKey("StageData0"));
    EXPECT_TRUE(log.ContainsError("StageData0"));
  }
  // The file stays as it was until the game saves; a copy holds the value left out.
  EXPECT_EQ(files::ReadAll(file), original);
  int kept = 0;
  for (const auto& e : std::filesystem::directory_iterator(dir))
    if (e.path().filename().string().rfind("prefs.json.unreadable-", 0) == 0) {
      ++kept;
      EXPECT_EQ(files::ReadAll(e.path()), original);
    }
  EXPECT_EQ(kept, 1);
}

TEST_F(PreferenceFile, HostileNestingIsAnUnreadableFileNotACrash) {
  // The brackets balance, so the text is well-formed JSON and its depth alone makes it unreadable.
  // A parser that recursed once per level could run out of stack here.
  files::WriteAtomic(file, "{\"GameData\":" + std::string(100000, '[') + std::string(100000, ']') + "}");
  LogCapture log;
  FilePreferenceStore store(file);
  EXPECT_FALSE(store.HasKey("GameData"));
  EXPECT_TRUE(log.ContainsError("nested deeper than"));
}

}  // namespace
}  // namespace eng
