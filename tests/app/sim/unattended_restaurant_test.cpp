// A first restaurant with its fishers, cooks and cashier hired goes on by itself: with nobody
// at the stick, the stage's part-time server still carries fish to the cooks and plates to the
// washer, and customers still eat and pay, minute after minute. A server that stops for good
// anywhere (at a pile that never sees it, behind a full chair) stops the whole restaurant.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "app/commands/save_command.h"
#include "app/game_session.h"
#include "engine/core/log.h"
#include "engine/services/config.h"
#include "game/core/play_stats.h"

namespace {

// Exported from a headless game after 20 minutes of play: eleven steps done, three fishers,
// three cooks and a cashier hired, no server hired.
constexpr const char* kSave = R"({"GameData": {"CurrentStageNo": 1, "Money": 122, "Review": true, "Travel": false,
 "OpenStageList": [1]}, "StageData0": {"InitLog": false, "StageLv": 11, "Port": true, "MoneyStackCount": 0,
 "OpenSushiMenuList": [50, 51, 60],
 "OpenInteractionList": [1, 4, 6, 8, 10, 13, 5, 26, 2, 18, 15, 22, 30, 28, 16, 20, 29, 24, 11, 3, 14, 7, 19],
 "DishStackList": [0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1], "WaitCustomerCount": 1,
 "SushibarCustomerList": [0, 0, 0, 0, 20, 0, 0, 0, -1, -1, -1, -1], "FishingWorkerList": [1, 1, 1],
 "CookingWorkerList": [2, 2, 2], "CounterWorkerList": [3], "TunaPieceCountList": [0],
 "CookIngredientsTypeList": [0, 1], "CookIngredientsCountList": [0, 0], "FishingStackCountList": [6, 6, 6]}})";

TEST(UnattendedRestaurant, WithItsStaffHiredItServesCustomersWithNobodyAtTheStick) {
  eng::LogCapture quiet;
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("sh-unattended-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  std::ofstream(dir / "save.json") << kSave;
  std::ostringstream out, err;
  ASSERT_EQ(app::RunSaveCommand({"import", (dir / "save.json").string()}, dir, eng::Config{}, out, err), 0)
      << err.str();

  {
    app::GameSession session(app::SessionOptions{SH_SOURCE_ASSETS, dir, 1, true});
    game::Stats() = game::PlayStats{};
    session.Start();
    const float dt = 1.0f / 30.0f;
    // Served by the end of each of four 3-minute spans.
    std::vector<int64_t> served;
    for (int span = 0; span < 4; ++span) {
      for (int i = 0; i < int(180 / dt); ++i) session.Step(dt, dt);
      served.push_back(game::Stats().customersServed);
    }
    ASSERT_TRUE(session.InGame());
    for (size_t i = 1; i < served.size(); ++i)
      EXPECT_GE(served[i] - served[i - 1], 10) << "customers served by the end of each span: "
                                               << ::testing::PrintToString(served);
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
