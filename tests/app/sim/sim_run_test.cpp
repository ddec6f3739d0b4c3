// What the balance tool's run watch sees of a short headless game.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/autoplay/autoplayer.h"
#include "app/game_session.h"
#include "app/sim/sim_run.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "game/core/game_manager.h"
#include "game/core/play_stats.h"
#include "game/core/stage.h"
#include "game/save/user_data_manager.h"
#include "game/stations/pay_to_open.h"

namespace {

// The first restaurant's first zone is paid within seconds of a new game and then hides
// itself: the watch still counts it, once, at the time it was paid.
TEST(SimRun, AZoneIsListedWhenItIsPaidThoughItHidesItself) {
  eng::LogCapture quiet;
  app::GameSession session(app::SessionOptions{SH_SOURCE_ASSETS, "", 1, true});
  game::Stats() = game::PlayStats{};
  session.Start();
  app::Autoplayer autoplayer(session.scene());
  app::SimRunOptions options;
  options.seconds = 30;
  const app::SimRun run = app::RunSim(session, autoplayer, options, {});

  ASSERT_FALSE(run.zonesOpened.empty());
  const auto& first = run.zonesOpened.front();
  EXPECT_EQ(first.name, "Z_FishingPlace_1");
  EXPECT_GT(first.time, 0.0);
  EXPECT_LT(first.time, 30.0);
  EXPECT_FALSE(first.hire);
  EXPECT_EQ(std::count_if(run.zonesOpened.begin(), run.zonesOpened.end(),
                          [](const app::SimZoneOpened& z) { return z.name == "Z_FishingPlace_1"; }),
            1);
  ASSERT_FALSE(run.steps.empty()) << "paying it finished the first step";
  EXPECT_EQ(run.steps.front().cost, 10);
}

// Paying the last step's zones finishes the stage and stops the run in that frame: the zone
// that finished it is listed too, with every other zone open at the end.
TEST(SimRun, TheZoneThatFinishesTheStageIsListed) {
  eng::LogCapture quiet;
  app::GameSession session(app::SessionOptions{SH_SOURCE_ASSETS, "", 1, true});
  game::Stats() = game::PlayStats{};
  session.Start();
  for (int i = 0; i < 1200 && !session.InGame(); ++i) session.Step(1.0f / 30.0f, -1.0);
  ASSERT_TRUE(session.InGame());
  game::Stage* stage = game::GameManager::instance()->CurrentStage.get();
  ASSERT_NE(stage, nullptr);
  const int steps = int(stage->stageProgressDataList.size());
  for (int guard = 0; stage->StageLv < steps && guard < 2 * steps; ++guard) stage->NextStepForEditor();
  ASSERT_EQ(stage->StageLv, steps) << "at the last step";
  game::UserDataManager::instance()->AddMoney(1000000);
  app::Autoplayer autoplayer(session.scene());
  app::SimRunOptions options;
  options.seconds = 600;
  options.untilDone = true;
  const app::SimRun run = app::RunSim(session, autoplayer, options, {});
  ASSERT_TRUE(run.finished);

  std::vector<std::string> open, listed;
  for (game::PayToOpen* zone : session.scene().FindObjectsOfType<game::PayToOpen>(true))
    if (zone->Open()) open.push_back(zone->gameObject()->name);
  for (const app::SimZoneOpened& z : run.zonesOpened) listed.push_back(z.name);
  std::sort(open.begin(), open.end());
  std::sort(listed.begin(), listed.end());
  EXPECT_EQ(listed, open);
}

}  // namespace
