/*
 * Checks how a save is loaded, repaired, written and kept aside when it cannot be read. Tests put
 * encoded records or raw text in the store, load a manager over it, call its setters and decode
 * the store again, so they compare what the next start would find and not just memory. The global
 * record is under GameData, stage n under StageData followed by n - 1, and the part-time dates
 * under StagePublicData. Global setters write at once, while stage setters also depend on
 * m_saveInterval and the manual real-time clock.
 */
#include "game/save/user_data_manager.h"

#include <climits>
#include <fstream>

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/io/files.h"
#include "save_test_fixture.h"

using namespace game;

namespace game::test {
namespace {

using SaveLoad = SaveFixture;

TEST_F(SaveLoad, NewGameWritesAGlobalRecordAndTheFirstStage) {
  int announced = 0;
  UserDataHooks hooks = Hooks();
  hooks.onCurrentStageLoaded = [&](int no) { announced = no; };
  // Installed before Loaded, which builds a manager with the default hooks only when none is there
  // yet.
  manager = std::make_unique<UserDataManager>(store, kDefaultSaveDataKey, dataDir, hooks);
  Loaded();

  auto json = DecodeStoredJson(cipher, *store.GetString("GameData"));
  EXPECT_EQ(json["Money"], 200);
  EXPECT_EQ(json["OpenStageList"], nlohmann::ordered_json::array({1}));
  EXPECT_EQ(json["CurrentStageNo"], 1);
  EXPECT_EQ(announced, 1);

  auto stage = Stored<StageData>("StageData0");
  EXPECT_TRUE(stage.InitLog);
  EXPECT_EQ(stage.StageLv, 1);
  EXPECT_EQ(manager->GetStageDatas().size(), 1u);
  // Loading a new game does not create the public record; it is first stored when something in it
  // is set.
  EXPECT_FALSE(store.HasKey("StagePublicData"));
}

TEST_F(SaveLoad, StoredRecordsComeBackAndAreRepairedWhereTheyMustBe) {
  UserData user;
  user.CurrentStageNo = 0;  // read as 1
  user.Money = 777;
  user.OpenStageList = {3};  // stage 1 is given back
  Put("GameData", user);
  StageData third;
  third.StageLv = 4;
  third.OpenSushiMenuList = {3, 50, 49, 57};  // kinds below 50 are from older saves
  Put("StageData2", third);
  StagePublicData pub;
  pub.Cook = {2025, 5, 6, 7, 8, 9};
  Put("StagePublicData", pub);

  auto& m = Loaded();
  EXPECT_EQ(m.Money(), 777);
  EXPECT_EQ(m.CurrentStageNo(), 1);
  EXPECT_EQ(m.GetUserData().OpenStageList, (std::vector<int32_t>{3, 1}));
  // The load itself stores the repaired list. Stage 1 is appended, so the order already saved is
  // kept.
  EXPECT_EQ(Stored<UserData>("GameData").OpenStageList, (std::vector<int32_t>{3, 1}));

  // Indices 2 and 0 are loaded; the one in between is a new record that was never stored.
  ASSERT_EQ(m.GetStageDatas().size(), 3u);
  EXPECT_EQ(m.GetStageDatas()[2]->StageLv, 4);
  // Of {3, 50, 49, 57} the kinds 3 and 49 are dropped; 50 is the lowest that stays.
  EXPECT_EQ(m.GetStageDatas()[2]->OpenSushiMenuList, (std::vector<int32_t>{50, 57}));
  EXPECT_TRUE(m.GetStageDatas()[0]->InitLog);
  EXPECT_EQ(*m.GetStageDatas()[1], StageData{});
  EXPECT_FALSE(store.HasKey("StageData1"));
  EXPECT_EQ(m.GetStagePublicData(), pub);
}

TEST_F(SaveLoad, BuffetStagesAreReadAsBuffetRecords) {
  buffetStages = {1};
  UserData user;
  user.OpenStageList = {1, 2};
  Put("GameData", user);
  StageBuffetData buffet;
  buffet.BuffetCustomerCount = 5;
  buffet.BuffetSeat[3] = {50, 51};
  Put("StageData1", buffet);

  auto& m = Loaded();
  ASSERT_EQ(m.GetStageDatas().size(), 2u);
  // The record's class is what tells the stages apart: index 0 must not be a buffet record, index
  // 1 must be.
  EXPECT_EQ(dynamic_cast<const StageBuffetData*>(m.GetStageDatas()[0].get()), nullptr);
  auto* read = dynamic_cast<const StageBuffetData*>(m.GetStageDatas()[1].get());
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(*read, buffet);

  // A stage whose template became a buffet keeps its stored stage members and gains the
  // buffet's new ones.
  StageData plain;
  plain.StageLv = 9;
  Put("StageData4", plain);
  buffetStages.insert(4);
  // Index 4 is beyond the two loaded stages. It has to be read from the store as a buffet record,
  // with members the old text lacks left at their defaults.
  m.AddStageData(4);
  auto* converted = dynamic_cast<const StageBuffetData*>(m.GetStageDatas()[4].get());
  ASSERT_NE(converted, nullptr);
  EXPECT_EQ(converted->StageLv, 9);
  EXPECT_EQ(converted->BuffetCustomerCount, 0);
}

TEST_F(SaveLoad, GlobalFieldsSaveAtOnceAndStageFieldsFollowTheSaveInterval) {
  auto& m = Loaded();
  int before = store.Writes("GameData");
  m.SetSound(false);
  EXPECT_EQ(store.Writes("GameData"), before + 1);
  EXPECT_FALSE(Stored<UserData>("GameData").Sound);
  // A duplicate neither lengthens the list nor causes a write.
  m.AddOpenStage(1);  // already open
  EXPECT_EQ(store.Writes("GameData"), before + 1);
  m.AddOpenStage(2);
  EXPECT_EQ(Stored<UserData>("GameData").OpenStageList, (std::vector<int32_t>{1, 2}));

  // Real time starts at 100 and the load's own write starts the interval. At 101 the change is too
  // early, at 111 it is 11 s later and saved, and at 112 a new interval of 10 s is running. A
  // skipped change stays in memory and goes out with the next save of that stage.
  m.m_saveInterval = 10;
  realTime += 1;
  m.SetStageLv(2);  // the load wrote the stage record 1 s ago: skipped
  EXPECT_EQ(Stored<StageData>("StageData0").StageLv, 1);
  realTime += 10;
  m.SetStageLv(3);
  EXPECT_EQ(Stored<StageData>("StageData0").StageLv, 3);
  realTime += 1;
  m.SetPort(true);
  EXPECT_FALSE(Stored<StageData>("StageData0").Port);
  m.SaveStageData(true);  // pause and travel force it
  EXPECT_TRUE(Stored<StageData>("StageData0").Port);

  // A negative interval turns the waiting off: the clock still reads 112, as at the forced save,
  // and the change is stored all the same.
  m.m_saveInterval = -1;
  m.SetStepTime(4.5f);
  EXPECT_FLOAT_EQ(Stored<StageData>("StageData0").StepTime, 4.5f);
}

TEST_F(SaveLoad, StageOperationsGoToTheCurrentStage) {
  UserData user;
  user.CurrentStageNo = 2;
  user.OpenStageList = {1, 2};
  Put("GameData", user);
  auto& m = Loaded();
  // Stage numbers count from 1 and records from 0, so with stage 2 current the pile is written to
  // StageData1 and StageData0 keeps its 0.
  m.SetMoneyStack(4);
  EXPECT_EQ(Stored<StageData>("StageData1").MoneyStackCount, 4);
  EXPECT_EQ(Stored<StageData>("StageData0").MoneyStackCount, 0);

  // Travel to a stage that has no record yet: the first change creates and stores it.
  m.SetCurrentStageNo(5);
  m.SetStageLv(3);
  // Stages 3 and 4 get records in the list as well, so that index 4 exists for stage 5.
  EXPECT_EQ(m.GetStageDatas().size(), 5u);
  EXPECT_EQ(Stored<StageData>("StageData4").StageLv, 3);
  EXPECT_TRUE(Stored<StageData>("StageData4").InitLog);

  // No valid stage current: nothing is stored, nothing breaks.
  m.SetCurrentStageNo(0);
  // Stage 0 would mean index -1, so the change is dropped before a key is made from it.
  m.SetStageLv(8);
  EXPECT_FALSE(store.HasKey("StageData-1"));
}

// The open-stage list can skip the stage being played (a game sent straight to the second
// restaurant opens the third from there). Its stored record is still its own: the stage comes
// back with it, and saving does not write the empty record that fills the gap over it.
TEST_F(SaveLoad, TheStageBeingPlayedIsReadThoughTheOpenListSkipsIt) {
  UserData user;
  user.CurrentStageNo = 2;
  user.OpenStageList = {1, 3};
  Put("GameData", user);
  StageData second;
  second.StageLv = 15;
  second.MoneyStackCount = 6;
  Put("StageData1", second);

  auto& m = Loaded();
  EXPECT_EQ(m.StageLv(), 15);
  EXPECT_EQ(m.MoneyStack(), 6);
  m.SetMoneyStack(7);
  m.SaveStageData(true);
  // A save writes the whole record. Level 15 beside the new pile of 7 shows that the change was
  // made on the record read from the store, not on an empty one.
  EXPECT_EQ(Stored<StageData>("StageData1").StageLv, 15);
  EXPECT_EQ(Stored<StageData>("StageData1").MoneyStackCount, 7);
}

TEST_F(SaveLoad, SaveStageDataOfAnIndexBeyondTheListCreatesIt) {
  auto& m = Loaded();
  // The typed argument selects the overload that takes an index; a bool would mean a forced save
  // of the current stage. Index 3 grows the list to four records, and -1 is ignored.
  m.SaveStageData(int32_t{3});
  EXPECT_EQ(m.GetStageDatas().size(), 4u);
  EXPECT_TRUE(store.HasKey("StageData3"));
  m.SaveStageData(int32_t{-1});
  EXPECT_EQ(m.GetStageDatas().size(), 4u);
}

TEST_F(SaveLoad, PartTimeAndPlayDay) {
  auto& m = Loaded();
  m.SetPartTime(static_cast<CharacterType>(2));  // Cooking
  // All six parts of the fixed wall clock go into the kind that was hired, and the other kinds
  // keep their defaults.
  EXPECT_EQ(Stored<StagePublicData>("StagePublicData").Cook,
            (EmploymentData{2026, 12, 23, 10, 30, 12}));
  EXPECT_EQ(Stored<StagePublicData>("StagePublicData").Fish, EmploymentData{});
  int writes = store.Writes("StagePublicData");
  m.SetPartTime(static_cast<CharacterType>(3));  // Counter: no part-time kind
  EXPECT_EQ(store.Writes("StagePublicData"), writes);

  // A new record's 2000-01-01 is a date; an impossible one reads as now.
  EXPECT_EQ(m.GetDay(), LocalTimePoint(2000, 1, 1));
  m.SetDay();
  // Only the date is kept: 10:30:12 on the 23rd comes back as midnight of that day.
  EXPECT_EQ(m.GetDay(), LocalTimePoint(2026, 12, 23));
  auto user = Stored<UserData>("GameData");
  EXPECT_EQ(user.LastPlayYear, 2026);
  EXPECT_EQ(user.LastPlayMonth, 12);
  EXPECT_EQ(user.LastPlayDay, 23);

  // mktime alone would accept these and roll them over, 30 February 2026 becoming 2 March. GetDay
  // has to notice that the date does not exist and answer with the current time.
  const std::tuple<int, int, int> notDates[] = {{2026, 2, 30}, {2026, 0, 1}, {2026, 13, 1}, {2026, 1, 0}};
  for (auto [y, mo, d] : notDates) {
    user.LastPlayYear = y;
    user.LastPlayMonth = mo;
    user.LastPlayDay = d;
    Put("GameData", user);
    // A second manager is needed because the first one keeps the record it loaded and would not
    // see the date just put in the store.
    UserDataManager other(store, kDefaultSaveDataKey, dataDir, Hooks());
    other.Load([] {});
    EXPECT_EQ(other.GetDay(), now) << y << "-" << mo << "-" << d;
  }
}

// ---- Money ----

TEST_F(SaveLoad, AddedMoneyStopsAtTheLargestPurse) {
  // The sum is held within the int32_t range at both ends: INT32_MAX - 5 plus 6 stays at
  // INT32_MAX, and INT32_MIN + 1 minus 2 stops at INT32_MIN. Adding INT64_MAX to a full purse
  // would overflow even a 64-bit sum, so the limit has to be applied before or instead of a plain
  // addition.
  struct Case {
    int32_t money;
    int64_t add;
    int32_t expected;
  };
  const Case cases[] = {
      {200, 50, 250},
      {200, -50, 150},
      {INT32_MAX - 5, 5, INT32_MAX},
      {INT32_MAX - 5, 6, INT32_MAX},
      {INT32_MAX, INT64_MAX, INT32_MAX},
      {2000000000, 2000000000, INT32_MAX},
      {INT32_MIN + 1, -2, INT32_MIN},
  };
  auto& m = Loaded();
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.money) + " + " + std::to_string(c.add));
    m.SetMoney(c.money);
    // Read after SetMoney, so only the refresh from AddMoney is counted. One is due even when the
    // purse was full and its value did not change.
    int refreshes = moneyRefreshes;
    m.AddMoney(c.add);
    EXPECT_EQ(m.Money(), c.expected);
    EXPECT_EQ(Stored<UserData>("GameData").Money, c.expected);
    EXPECT_EQ(moneyRefreshes, refreshes + 1);
  }
}

TEST_F(SaveLoad, RemoveMoneyToStackCreditsOnlyTheBundlesOnThePile) {
  // The number taken is the request limited to 0 at the bottom and the pile at the top, and the
  // purse gains that many times the bundle value. With 100 in hand, a pile of 2 and a request for
  // 3, two bundles of 10 give 120 and an empty pile. In the last case the product exceeds 32 bits,
  // so it must be computed wider and then limited.
  struct Case {
    int32_t money;
    int32_t pile;
    int32_t stack;
    int32_t perBundle;
    int32_t expectedMoney;
    int32_t expectedPile;
  };
  const Case cases[] = {
      {100, 5, 3, 10, 130, 2},
      {100, 3, 3, 10, 130, 0},
      {100, 2, 3, 10, 120, 0},  // only the two bundles there are paid
      {100, 0, 4, 10, 100, 0},
      {100, 5, -2, 10, 100, 5},  // a negative count neither takes money nor adds bundles
      {100, 4, 4, 25, 200, 0},
      {INT32_MAX - 10, 1000, 1000, 10, INT32_MAX, 0},
      {0, INT32_MAX, INT32_MAX, 10, INT32_MAX, 0},
  };
  int32_t perBundle = 10;
  UserDataHooks hooks = Hooks();
  // Captured by reference, so one manager serves every case while the loop changes the bundle
  // value.
  hooks.moneyPerBundle = [&] { return perBundle; };
  manager = std::make_unique<UserDataManager>(store, kDefaultSaveDataKey, dataDir, hooks);
  auto& m = Loaded();
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "money " << c.money << " pile " << c.pile << " take "
                                    << c.stack << " x" << c.perBundle);
    perBundle = c.perBundle;
    m.SetMoney(c.money);
    m.SetMoneyStack(c.pile);
    m.RemoveMoneyToStack(c.stack);
    EXPECT_EQ(m.Money(), c.expectedMoney);
    EXPECT_EQ(m.MoneyStack(), c.expectedPile);
    EXPECT_EQ(Stored<UserData>("GameData").Money, c.expectedMoney);
    EXPECT_EQ(Stored<StageData>("StageData0").MoneyStackCount, c.expectedPile);
  }
}

// ---- Values that cannot be read ----

TEST_F(SaveLoad, UndecodableValuesAreKeptAsideAndTheGameGoesOn) {
  // The GameData cases fail one step later each time: Base64, decryption, JSON, then the type of a
  // member. The last two show that a wrong member type is treated the same way in the other
  // records. The reason is text that the log entry must contain.
  struct Case {
    const char* key;
    std::string text;
    const char* reason;
  };
  SaveCipher otherKey("0123456789abcdefghijklmnopqrstuv");
  const Case cases[] = {
      {"GameData", "definitely not base64 !!", "not Base64"},
      {"GameData", otherKey.Encrypt(R"({"Money":5})"), "padding"},
      {"GameData", cipher.Encrypt("{\"Money\":"), "not JSON"},
      {"GameData", cipher.Encrypt(R"({"Money":"lots"})"), "\"Money\""},
      {"StageData0", cipher.Encrypt(R"({"StageLv":true})"), "\"StageLv\""},
      {"StagePublicData", cipher.Encrypt(R"({"Fish":7})"), "\"Fish\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.key) + ": " + c.reason);
    // Store and directory both start empty, so the single file and single error checked below come
    // from this case.
    store = CountingStore{};
    std::filesystem::remove_all(dataDir);
    std::filesystem::create_directories(dataDir);
    UserData user;
    user.Money = 4321;
    user.CurrentStageNo = 1;
    user.OpenStageList = {1};
    // With a readable global record in place, Money 4321 shows that one damaged stage or public
    // record does not cost the player the rest.
    if (std::string(c.key) != "GameData") Put("GameData", user);
    store.SetString(c.key, c.text);

    eng::LogCapture log;
    UserDataManager m(store, kDefaultSaveDataKey, dataDir, Hooks());
    int completed = 0;
    m.Load([&] { ++completed; });
    EXPECT_EQ(completed, 1);

    auto files = DataDirFiles();
    ASSERT_EQ(files.size(), 1u);
    auto name = files[0].filename().string();
    EXPECT_EQ(name.rfind(std::string(c.key) + ".undecodable-", 0), 0u) << name;
    // The copy holds the stored text unchanged, still encoded, so it can be tried again later with
    // another key.
    EXPECT_EQ(eng::files::ReadAll(files[0]), c.text);

    auto errors = log.Texts(eng::LogLevel::Error);
    // One damaged value gives one error, which names the record, the reason and the path of the
    // copy, but must not reveal the key.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(std::string("\"") + c.key + "\""), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find(c.reason), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find(files[0].string()), std::string::npos) << errors[0];
    EXPECT_EQ(errors[0].find(kDefaultSaveDataKey), std::string::npos) << "key in the log";

    // A new record is in use and stored, so the next start finds a readable value.
    if (std::string(c.key) == "GameData") {
      EXPECT_EQ(m.Money(), 200);
      EXPECT_EQ(Stored<UserData>("GameData").Money, 200);
    } else {
      EXPECT_EQ(m.Money(), 4321);
    }
    if (std::string(c.key) == "StageData0") {
      EXPECT_EQ(m.StageLv(), 1);
      EXPECT_TRUE(Stored<StageData>("StageData0").InitLog);
    }
    if (std::string(c.key) == "StagePublicData") {
      EXPECT_EQ(Stored<StagePublicData>("StagePublicData"), StagePublicData{});
    }
  }
}

TEST_F(SaveLoad, AWrongKeySettingKeepsEveryRecordAside) {
  UserData user;
  user.OpenStageList = {1, 2};
  Put("GameData", user);
  Put("StageData0", StageData{});
  Put("StageData1", StageData{});
  eng::LogCapture log;
  // The key has an accepted length, so construction succeeds and the mismatch shows only when
  // records are read. GameData fails first and is replaced by a new record with only stage 1 open,
  // which is why StageData1 is not tried.
  UserDataManager m(store, "0123456789abcdefghijklmnopqrstuv", dataDir, Hooks());
  m.Load([] {});
  EXPECT_EQ(DataDirFiles().size(), 2u);  // GameData and StageData0; stage 2 is no longer open
  EXPECT_EQ(log.Texts(eng::LogLevel::Error).size(), 2u);
}

TEST_F(SaveLoad, AKeySettingOfTheWrongLengthIsRefused) {
  // The length is checked in the constructor, so a bad setting is reported before Load can touch a
  // stored record.
  EXPECT_THROW(UserDataManager(store, "too short", dataDir, Hooks()), std::invalid_argument);
}

}  // namespace
}  // namespace game::test
