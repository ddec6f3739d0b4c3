#pragma once
// The headless run itself: the game stepped at the fixed step with the autoplayer on the
// stick, until the game time is up, sampled now and then for the report.
#include <functional>
#include <vector>

#include "app/autoplay/autoplayer.h"
#include "app/game_session.h"

namespace app {

struct SimSample {
  double time = 0;
  double money = 0;
  double stageLevel = 0;
  double customersServed = 0;
};

struct SimRunOptions {
  int stage = -1;  // travel there once in game; -1 stays where the save is
  double seconds = 600;
  bool autoplay = true;
  bool sample = false;  // keep samples for the report
};

struct SimRun {
  long long frames = 0;
  double realSeconds = 0;
  std::vector<SimSample> samples;
};

// `progress(done, total)` is called every few game seconds and once at the end. Throws
// std::invalid_argument when the stage asked for is not one the game ships.
SimRun RunSim(GameSession& session, Autoplayer& autoplayer, const SimRunOptions& options,
              const std::function<void(double, double)>& progress);

}  // namespace app
