// What the balance tool's run watch sees of a short headless game.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/autoplay/autoplayer.h"
#include "app/game_session.h"
#include "app/sim/sim_run.h"
#include "engine/core/log.h"
#include "game/core/play_stats.h"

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

}  // namespace
