#include "app/sim/sim_run.h"

#include <chrono>
#include <stdexcept>

#include <fmt/format.h>

#include "engine/core/time.h"
#include "game/core/game_manager.h"
#include "game/core/play_stats.h"
#include "game/core/variable_manager.h"
#include "game/data/data_manager.h"
#include "game/save/save_bounds.h"
#include "game/save/user_data_manager.h"

using namespace game;

namespace app {

SimRun RunSim(GameSession& session, Autoplayer& autoplayer, const SimRunOptions& o,
              const std::function<void(double, double)>& progress) {
  SimRun run;
  const auto realStart = std::chrono::steady_clock::now();
  const float dt = eng::Time::kFixedStep;
  double lastProgress = -1;
  bool travelled = o.stage < 0;
  double nextSample = 0;
  while (session.scene().time().time < o.seconds) {
    if (!travelled && session.InGame()) {
      travelled = true;
      const int32_t shipped =
          game::BoundsFrom(*game::DataManager::instance(), *game::VariableManager::instance()).stageCount;
      if (o.stage > shipped)
        throw std::invalid_argument(fmt::format("--stage {}: the game has stages 1 to {}", o.stage, shipped));
      if (GameManager::instance()->CurrentStageNo != o.stage) GameManager::instance()->Travel(o.stage);
    }
    if (o.autoplay && session.InGame()) autoplayer.Tick();
    session.Step(dt, dt);
    ++run.frames;
    const double t = session.scene().time().time;
    if (o.sample && t >= nextSample && session.InGame()) {
      nextSample = t + 5.0;
      UserDataManager* ud = UserDataManager::instance();
      run.samples.push_back({t, double(ud->Money()), double(ud->StageLv()), double(game::Stats().customersServed)});
    }
    if (t - lastProgress >= 5.0) {
      if (progress) progress(t, o.seconds);
      lastProgress = t;
    }
  }
  if (progress) progress(o.seconds, o.seconds);
  session.Quit();
  run.realSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - realStart).count();
  return run;
}

}  // namespace app
