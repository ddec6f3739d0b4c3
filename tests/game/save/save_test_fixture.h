/*
 * Lets a test seed encoded records, build one UserDataManager on demand and read back what it
 * stored. Put writes through the same store and key that the manager gets, and Stored decodes from
 * them, so a test sees the text that the next start would read. The hooks read the fixture's
 * clocks and buffet set when called, so a test steers the manager by changing those members even
 * after it is built.
 */
#pragma once
// A manager over an in-memory store, with a manual real-time clock, a fixed wall clock and a
// temporary data directory for kept-aside copies.
#include <chrono>
#include <ctime>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <unistd.h>

#include <gtest/gtest.h>

#include "engine/services/preference_store.h"
#include "game/save/save_codec.h"
#include "game/save/user_data_manager.h"

using namespace game;

namespace game::test {

// Counts the writes of each key, so tests can tell a skipped save from a saved one.
class CountingStore : public eng::MemoryPreferenceStore {
 public:
  void SetString(const std::string& key, const std::string& value) override {
    ++writes[key];
    eng::MemoryPreferenceStore::SetString(key, value);
  }
  int Writes(const std::string& key) const {
    auto it = writes.find(key);
    return it == writes.end() ? 0 : it->second;
  }
  std::map<std::string, int> writes;
};

inline std::chrono::system_clock::time_point LocalTimePoint(int y, int mo, int d, int h = 0,
                                                            int mi = 0, int s = 0) {
  std::tm tm{};
  tm.tm_year = y - 1900;
  tm.tm_mon = mo - 1;
  tm.tm_mday = d;
  tm.tm_hour = h;
  tm.tm_min = mi;
  tm.tm_sec = s;
  // -1 lets mktime work out daylight saving for the date; a fixed 0 would shift summer times by an
  // hour where it applies.
  tm.tm_isdst = -1;
  return std::chrono::system_clock::from_time_t(std::mktime(&tm));
}

class SaveFixture : public ::testing::Test {
 protected:
  SaveFixture() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // Suite, test name and process id keep parallel runs apart.
    dataDir = std::filesystem::temp_directory_path() /
              (std::string("sh-save-") + info->test_suite_name() + "-" + info->name() + "-" +
               std::to_string(::getpid()));
    std::filesystem::remove_all(dataDir);
    std::filesystem::create_directories(dataDir);
  }
  ~SaveFixture() override { std::filesystem::remove_all(dataDir); }

  UserDataHooks Hooks() {
    UserDataHooks h;
    h.isBuffetStage = [this](int index) { return buffetStages.count(index) != 0; };
    h.realTime = [this] { return realTime; };
    h.now = [this] { return now; };
    h.onMoneyChanged = [this] { ++moneyRefreshes; };
    return h;
  }

  // Built at first use, so a test can fill the store or install a manager with its own hooks
  // beforehand.
  UserDataManager& Manager() {
    if (!manager) manager = std::make_unique<UserDataManager>(store, kDefaultSaveDataKey, dataDir, Hooks());
    return *manager;
  }

  // The completion callback must have run once by the time Load returns.
  UserDataManager& Loaded() {
    int completed = 0;
    Manager().Load([&] { ++completed; });
    EXPECT_EQ(completed, 1);
    return *manager;
  }

  template <class Record>
  void Put(const std::string& key, const Record& record) {
    store.SetString(key, EncodeRecord(cipher, record));
  }
  // The key must already be stored, because the result of the lookup is dereferenced unchecked.
  template <class Record>
  Record Stored(const std::string& key) {
    return DecodeRecord<Record>(cipher, *store.GetString(key));
  }

  std::vector<std::filesystem::path> DataDirFiles() const {
    std::vector<std::filesystem::path> files;
    for (const auto& e : std::filesystem::directory_iterator(dataDir)) files.push_back(e.path());
    return files;
  }

  SaveCipher cipher{kDefaultSaveDataKey};
  CountingStore store;
  std::filesystem::path dataDir;
  std::set<int> buffetStages;
  double realTime = 100.0;
  std::chrono::system_clock::time_point now = LocalTimePoint(2026, 12, 23, 10, 30, 12);
  int moneyRefreshes = 0;
  // Declared last so that it is destroyed before the store and the members its hooks read.
  std::unique_ptr<UserDataManager> manager;
};

}  // namespace game::test
