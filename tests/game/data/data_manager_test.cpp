/*
 * Runs DataManager on small record lists built in memory and checks what its getters answer. With
 * wraps records in a loader, Build hands the loaders to a manager and runs Load, and the tests
 * then query the result. Together they pin down duplicate and missing keys, clamped lookups, step
 * order and repeated loaders. Errors are read through a LogCapture, which has to exist before the
 * call that logs.
 */
#include "game/data/data_manager.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/log.h"

using namespace game;

namespace game {
namespace {

// Loaders filled in memory: the manager only reads their records.
template <class Loader, class Record>
std::shared_ptr<Loader> With(std::vector<Record> datas) {
  // Record is deduced from the argument, so callers spell out the vector type; a bare braced list
  // would not compile.
  auto loader = std::make_shared<Loader>();
  loader->datas = std::move(datas);
  return loader;
}

// Managers are scene components and can't be copied; hand them out by pointer.
std::unique_ptr<DataManager> Build(std::vector<std::shared_ptr<CSVtoScript>> loaders) {
  auto manager = std::make_unique<DataManager>();
  manager->csvtoScripts = std::move(loaders);
  // The flag is read as soon as Load returns, so the callback has to run inside Load; run later,
  // it would write to a local that is gone.
  bool completed = false;
  manager->Load([&] { completed = true; });
  // EXPECT, not ASSERT: a failing ASSERT returns without a value, which a function returning a
  // pointer can't do.
  EXPECT_TRUE(completed);
  return manager;
}

TEST(DataManager, DuplicateKeysAreLoggedAndTheFirstRowWins) {
  // Created before Build because the duplicates are reported while the tables load.
  eng::LogCapture log;
  auto progress = With<LoadStageProgress>(std::vector<CSVProgressData>{
      {1, 10, {{GuideType::T_Wait, "1"}}, {}},
      {1, 10, {{GuideType::T_Review, ""}}, {}},
  });
  const auto mOwner = Build({
      With<LoadWorkerUpgrade>(std::vector<CSVWorkerUpgradeData>{
          {WorkerUpgradeType::CookSpeedUp, 2, 1.5f}, {WorkerUpgradeType::CookSpeedUp, 2, 9.0f}}),
      With<LoadStage>(std::vector<CSVStageData>{{3, true, "a"}, {3, false, "b"}}),
      With<LoadFish>(std::vector<CSVFishData>{{PickupObjectType::Fish02, PickupObjectType::Sushi02, 3.0f},
                                              {PickupObjectType::Fish02, PickupObjectType::Sushi05, 9.0f}}),
      With<LoadSushi>(std::vector<CSVSushiData>{{PickupObjectType::Sushi07, 12, 2.0f, "Sushi07", 1},
                                                {PickupObjectType::Sushi07, 99, 2.0f, "X", 1}}),
      progress,
  });
  // The reference points into mOwner, which has to stay alive for the rest of the test.
  const DataManager& m = *mOwner;

  // The list is compared in order, so the sequence of the messages is checked as well as their
  // texts. Worker upgrades clash on type and level together, progress rows on stage and step
  // together.
  EXPECT_EQ(log.Texts(eng::LogLevel::Error),
            (std::vector<std::string>{"Already contains : CookSpeedUp / lv : 2", "Already contains stage data : 3",
                                      "Already contains Fish Table : Fish02", "Already contains Sushi Table : Sushi07",
                                      "Already contains stage progress : 1/10"}));
  EXPECT_FLOAT_EQ(m.GetWorkerAbility(WorkerUpgradeType::CookSpeedUp, 2), 1.5f);
  EXPECT_TRUE(m.IsStageOpen(3));
  EXPECT_EQ(m.GetFishData(PickupObjectType::Fish02).SushiType, PickupObjectType::Sushi02);
  EXPECT_EQ(m.GetSushiData(PickupObjectType::Sushi07).Price, 12);
  // Progress is asked for by zero-based stage index, so the rows of stage 1 are found under 0. A
  // size of 1 shows that the second row was dropped, not appended.
  ASSERT_EQ(m.GetStageProgress(0).Size(), 1u);
  EXPECT_EQ(m.GetStageProgress(0).At(0).second.GuideProgressList[0].GuideType, GuideType::T_Wait);
}

TEST(DataManager, MissingKeysGetTheirDefaultAnswers) {
  const auto mOwner = Build({
      With<LoadWorkerUpgrade>(std::vector<CSVWorkerUpgradeData>{{WorkerUpgradeType::PlayerSpeedUp, 1, 1.0f}}),
      With<LoadStage>(std::vector<CSVStageData>{{1, true, "go"}, {2, false, "later"}}),
  });
  const DataManager& m = *mOwner;
  EXPECT_FLOAT_EQ(m.GetWorkerAbility(WorkerUpgradeType::PlayerSpeedUp, 1), 1.0f);
  // First a known type at a level without a row, then a type with no rows at all; both answer 0.
  EXPECT_EQ(m.GetWorkerAbility(WorkerUpgradeType::PlayerSpeedUp, 2), 0.0f);
  EXPECT_EQ(m.GetWorkerAbility(WorkerUpgradeType::CookSpeedUp, 1), 0.0f);

  EXPECT_EQ(m.GetStageOpenCondition(1), "go");
  EXPECT_FALSE(m.IsStageOpen(2));
  EXPECT_EQ(m.GetStageOpenCondition(2), "");  // a closed stage shows no condition
  EXPECT_FALSE(m.IsStageOpen(9));
  EXPECT_EQ(m.GetStageOpenCondition(9), "");

  // Started here so that it collects just the lookups below.
  eng::LogCapture log;
  EXPECT_EQ(m.GetFishData(PickupObjectType::Fish05).SushiType, PickupObjectType::None);
  EXPECT_EQ(m.GetSushiData(PickupObjectType::Sushi05).Price, 0);
  // The Find variant answers null without logging: Fish05 is asked for twice, yet the expected
  // list names it once.
  EXPECT_EQ(m.FindFishData(PickupObjectType::Fish05), nullptr);
  EXPECT_TRUE(m.GetStageProgress(4).Empty());
  // Index 4 is reported as stage 5, the one-based number used in the table.
  EXPECT_EQ(log.Texts(eng::LogLevel::Error), (std::vector<std::string>{"No fish data : Fish05", "No sushi data : Sushi05",
                                                                       "No stage progress : 5"}));
}

TEST(DataManager, CustomerCountRowsAreClampedByChairCount) {
  const auto mOwner = Build({With<LoadCustomerCount>(std::vector<CSVCustomerCountData>{
      {1, 4, 4}, {2, 3, 5}, {3, 7, 9}})});
  const DataManager& m = *mOwner;
  // Counts outside 1 to 3 go to the nearest row: 0 and -5 read the first, 99 the last, while 2
  // reads the row {2, 3, 5}.
  EXPECT_EQ(m.GetStageData(0)->MinCustomerCount, 4);
  EXPECT_EQ(m.GetStageData(-5)->MinCustomerCount, 4);
  EXPECT_EQ(m.GetStageData(2)->MinCustomerCount, 3);
  EXPECT_EQ(m.GetStageData(99)->MinCustomerCount, 7);

  std::vector<std::pair<int32_t, int32_t>> asked;
  // Stands in for the random draw: it returns the lower bound, which makes the result predictable,
  // and records the bounds it was given.
  const DataManager::RandomRange lowest = [&](int32_t lo, int32_t hi) {
    asked.emplace_back(lo, hi);
    return lo;
  };
  // Equal bounds are a fixed head count and draw nothing.
  EXPECT_EQ(m.GetStageCustomerCount(1, lowest), 4);
  EXPECT_TRUE(asked.empty());
  EXPECT_EQ(m.GetStageCustomerCount(2, lowest), 3);
  // One draw in total, with the row's bounds 3 and 5 passed on unchanged.
  EXPECT_EQ(asked, (std::vector<std::pair<int32_t, int32_t>>{{3, 5}}));

  // With no rows there is nothing to clamp to, so the lookup is empty and the head count is 0.
  const auto emptyOwner = Build({With<LoadCustomerCount>(std::vector<CSVCustomerCountData>{})});
  const DataManager& empty = *emptyOwner;
  EXPECT_FALSE(empty.GetStageData(0).has_value());
  EXPECT_FALSE(empty.GetStageData(3).has_value());
  EXPECT_EQ(empty.GetStageCustomerCount(3, lowest), 0);
}

TEST(DataManager, ProgressStepsKeepFileOrderNotStepOrder) {
  const auto mOwner = Build({With<LoadStageProgress>(std::vector<CSVProgressData>{
      {2, 30, {}, {{"FishHire_01", 10}}},
      {2, 10, {{GuideType::T_Wait, "2"}}, {}},
      {2, 20, {}, {}},
  })});
  const DataManager& m = *mOwner;
  std::vector<int32_t> steps;
  for (const auto& [step, data] : m.GetStageProgress(1)) steps.push_back(step);
  // Sorting by step would give 10, 20, 30.
  EXPECT_EQ(steps, (std::vector<int32_t>{30, 10, 20}));
  // Find takes the step number, not the position: step 30 sits at position 0.
  EXPECT_EQ(m.GetStageProgress(1).Find(30)->PayToOpenProgressList[0].Pay, 10);
}

TEST(DataManager, LaterLoaderOfTheSameKindReplacesTheEarlier) {
  const auto mOwner = Build({
      With<LoadFish>(std::vector<CSVFishData>{{PickupObjectType::Fish01, PickupObjectType::Sushi01, 3.0f}}),
      With<LoadFish>(std::vector<CSVFishData>{{PickupObjectType::Fish02, PickupObjectType::Sushi02, 4.0f}}),
  });
  const DataManager& m = *mOwner;
  // The second fish loader replaces the whole table instead of adding to it, so Fish01 is gone
  // although no later row has its key.
  EXPECT_EQ(m.FindFishData(PickupObjectType::Fish01), nullptr);
  EXPECT_FLOAT_EQ(m.GetFishData(PickupObjectType::Fish02).CoolTime, 4.0f);
}

}  // namespace
}  // namespace game
