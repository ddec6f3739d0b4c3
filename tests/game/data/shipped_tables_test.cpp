// The design tables that ship with the game load without a single error line.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/log.h"
#include "game/data/data_manager.h"
#include "game/data/table_set.h"

using namespace game;

namespace game {
namespace {

TEST(ShippedTables, LoadWithoutErrors) {
  eng::LogCapture log;
  const TableLoadResult loaded = LoadTables(SH_SOURCE_ASSETS);
  ASSERT_TRUE(loaded.Ok()) << loaded.error;
  DataManager m;
  m.Load(loaded.tables, nullptr);
  EXPECT_TRUE(log.Texts(eng::LogLevel::Error).empty()) << log.Texts(eng::LogLevel::Error).front();

  for (int stage = 1; stage <= 3; ++stage) EXPECT_TRUE(m.IsStageOpen(stage)) << stage;
  EXPECT_FALSE(m.GetStageProgress(0).Empty());
  EXPECT_TRUE(m.GetStageData(1).has_value());
  for (int type = 0; type <= 8; ++type)
    EXPECT_GT(m.GetWorkerAbility(static_cast<WorkerUpgradeType>(type), 1), 0.0f) << type;

  // Every fish cooks into a dish the dish table knows.
  for (const auto& [fish, data] : m.FishDictionary()) {
    EXPECT_NE(m.FindSushiData(data.SushiType), nullptr) << ToString(fish);
    EXPECT_GT(data.CoolTime, 0.0f) << ToString(fish);
  }
  // Row k of the customer counts stands for k chairs.
  const auto* counts = loaded.tables.Find<LoadCustomerCount>();
  ASSERT_NE(counts, nullptr);
  for (size_t k = 0; k < counts->datas.size(); ++k) EXPECT_EQ(counts->datas[k].ChairCount, int(k + 1));
}

}  // namespace
}  // namespace game
