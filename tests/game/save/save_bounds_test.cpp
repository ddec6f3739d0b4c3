/*
 * Checks that saved values outside what the game can hold are brought back into range, first by
 * calling Sanitise directly and then through a UserDataManager load. Sanitise edits the record in
 * place and returns its changes, so an empty result has to mean an untouched record. The stage
 * limits come from ThreeStages, passed as an argument or supplied through the bounds hook.
 */
#include "game/save/save_bounds.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "save_test_fixture.h"

namespace game::test {
namespace {

// Stage 1 has 5 steps and the others 7. A stage level may be one past the last step, so stage 1
// allows 1 to 6.
SaveBounds ThreeStages() {
  SaveBounds b;
  b.stageCount = 3;
  b.stepCount = [](int32_t stageNo) { return stageNo == 1 ? 5 : 7; };
  return b;
}

TEST(SaveBounds, ASoundRecordIsLeftAlone) {
  UserData user;
  user.CurrentStageNo = 2;
  user.OpenStageList = {1, 2};
  StageBuffetData stage;
  stage.StageLv = 6;  // every step of stage 1 done
  stage.DishStackList = {0, 10};
  // -1 is a legal entry here and in TunaPieceCountList, so it must survive.
  stage.SushibarCustomerList = {-1, 120};
  stage.TunaPieceCountList = {-1, 8};
  stage.CookIngredientsTypeList = {0, 3};
  stage.CookIngredientsCountList = {4, 1};
  stage.FishingWorkerList = {1, 1};
  stage.BuffetSeat[2] = {50, 63};
  // Copies are needed because an empty change list alone would not reveal a silent edit.
  const UserData userBefore = user;
  const StageBuffetData stageBefore = stage;
  EXPECT_TRUE(Sanitise(user, ThreeStages()).empty());
  EXPECT_TRUE(Sanitise(stage, 1, ThreeStages()).empty());
  EXPECT_EQ(user, userBefore);
  EXPECT_EQ(stage, stageBefore);
}

TEST(SaveBounds, ParallelListsLoseAnEntryTogetherWithItsValue) {
  StageData stage;
  // The count list is one entry short, and its length is the first change. Kind 77 then goes
  // together with its count 5, and the second 0 goes as a repeat, leaving kind 0 with 2 and kind 3
  // with 1.
  stage.CookIngredientsTypeList = {0, 77, 3, 0};
  stage.CookIngredientsCountList = {2, 5, 1};
  auto changes = Sanitise(stage, 1, ThreeStages());
  EXPECT_EQ(stage.CookIngredientsTypeList, (std::vector<int32_t>{0, 3}));
  EXPECT_EQ(stage.CookIngredientsCountList, (std::vector<int32_t>{2, 1}));
  ASSERT_EQ(changes.size(), 3u);  // the count list's length, kind 77, the second kind 0
  EXPECT_EQ(changes[0].member, "CookIngredientsCountList");
  EXPECT_EQ(changes[1].member, "CookIngredientsTypeList[1]");
  EXPECT_EQ(changes[1].allowed, "0 ... 49");
  EXPECT_EQ(changes[2].allowed, "each once");
}

using SaveBoundsLoad = SaveFixture;

TEST_F(SaveBoundsLoad, LoadMovesValuesIntoRangeLogsEachAndLeavesTheStageTextUntilASave) {
  UserData user;
  user.CurrentStageNo = 99;
  // Spelled as a subtraction because the literal 2147483648 does not fit an int before the minus
  // applies.
  user.Money = -2147483647 - 1;
  user.OpenStageList = {1, 2147483647};
  Put("GameData", user);
  StageData stage;
  stage.StageLv = -1;
  stage.FishingStackCountList = {2147483647};
  stage.DishStackList.assign(100000, 1);
  Put("StageData0", stage);
  const std::string storedStage = *store.GetString("StageData0");

  // The capture must be in place before the manager exists, or messages from its construction
  // would be missed.
  eng::LogCapture log;
  manager = std::make_unique<UserDataManager>(store, kDefaultSaveDataKey, dataDir, [&] {
    auto h = Hooks();
    h.bounds = ThreeStages;
    return h;
  }());
  auto& m = Loaded();
  EXPECT_EQ(m.CurrentStageNo(), 3);
  EXPECT_EQ(m.Money(), 0);
  // A single value moves to the nearest bound, 99 to 3 above, but a bad list entry is dropped:
  // moving it would have opened stage 3.
  EXPECT_EQ(m.GetUserData().OpenStageList, (std::vector<int32_t>{1}));
  ASSERT_GE(m.GetStageDatas().size(), 1u);
  const StageData& loaded = *m.GetStageDatas()[0];
  EXPECT_EQ(loaded.StageLv, 1);
  EXPECT_EQ(loaded.FishingStackCountList, (std::vector<int32_t>{12}));
  EXPECT_EQ(loaded.DishStackList.size(), size_t(kMaxNumbered));

  for (const char* line : {"\"GameData\": CurrentStageNo was 99, now 3 (the game holds 1 ... 3)",
                           "\"GameData\": Money was -2147483648, now 0",
                           "\"GameData\": OpenStageList[1] was 2147483647, now left out",
                           "\"StageData0\": StageLv was -1, now 1 (the game holds 1 ... 6)",
                           "\"StageData0\": FishingStackCountList[0] was 2147483647, now 12",
                           "\"StageData0\": DishStackList was 100000 entries, now 99 entries"})
    EXPECT_TRUE(log.ContainsError(line)) << line;
  // Nothing floods the log, whatever the record holds.
  EXPECT_LT(log.Lines().size(), 40u);
  // Loading moves the values in memory; the stage's stored text changes with its next save.
  EXPECT_EQ(*store.GetString("StageData0"), storedStage);
}

}  // namespace
}  // namespace game::test
