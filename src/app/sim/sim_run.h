#pragma once
// The headless run itself: the game stepped at the fixed step with the autoplayer on the
// stick, until the game time is up (or the stage is finished), watched for the report: when
// each progress step ends and what it cost, how long the purse was short, what came in each
// minute, and when each pay zone opened.
#include <functional>
#include <string>
#include <vector>

#include "app/autoplay/autoplayer.h"
#include "app/game_session.h"
#include "engine/input/input_recording.h"

namespace app {

struct SimSample {
  double time = 0;
  double money = 0;
  double stageLevel = 0;
  double customersServed = 0;
};

struct SimStep {
  int step = 0;           // the progress step (1 = the first)
  double start = 0;       // game seconds
  double end = 0;
  long long cost = 0;     // money paid into zones during the step
  double waitingForMoney = 0;  // game seconds the purse could not pay any zone on show
};

struct SimZoneOpened {
  std::string name;
  double time = 0;
  bool hire = false;  // the zone hires a worker
};

struct SimRunOptions {
  int stage = -1;  // travel there once in game; -1 stays where the save is
  double seconds = 600;
  bool untilDone = false;  // stop once the stage's last progress step is finished
  bool autoplay = true;
  bool sample = false;  // keep samples for the report
  double step = 1.0 / 60.0;  // the fixed game step, seconds
  // Plays this recording's input instead of the autoplayer, until it ends (the game time
  // limit and the stage travel are then not used).
  const eng::InputRecording* replay = nullptr;
};

struct SimRun {
  long long frames = 0;
  double realSeconds = 0;
  double gameSeconds = 0;
  std::vector<SimSample> samples;
  std::vector<SimStep> steps;  // finished steps, in order
  int stepCount = 0;           // progress steps the stage has
  bool finished = false;       // the last one is done
  std::vector<double> incomePerMinute;  // money earned in each game minute
  std::vector<SimZoneOpened> zonesOpened;
};

// `progress(done, total)` is called every few game seconds and once at the end. Throws
// std::invalid_argument when the stage asked for is not one the game ships.
SimRun RunSim(GameSession& session, Autoplayer& autoplayer, const SimRunOptions& options,
              const std::function<void(double, double)>& progress);

}  // namespace app
