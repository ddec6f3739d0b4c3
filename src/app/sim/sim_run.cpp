#include "app/sim/sim_run.h"

#include <chrono>
#include <set>
#include <stdexcept>

#include <fmt/format.h>

#include "app/game_stepper.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "game/core/game_manager.h"
#include "game/core/play_stats.h"
#include "game/core/stage.h"
#include "game/data/data_manager.h"
#include "game/save/user_data_manager.h"
#include "game/stations/hire_interaction.h"
#include "game/stations/pay_to_open.h"

using namespace game;

namespace app {
namespace {

// Watches the stage between frames for the report.
class RunWatch {
 public:
  explicit RunWatch(SimRun& run) : m_run(run) {}

  void Frame(eng::Scene& scene, double t, float dt) {
    Stage* stage = GameManager::instance()->CurrentStage.get();
    if (!stage) return;
    const long long money = UserDataManager::instance()->Money();
    if (m_started) {
      const long long delta = money - m_money;
      if (delta < 0) m_stepCost -= delta;
      else AddIncome(t, double(delta));
    }
    m_money = money;
    m_run.stepCount = int(stage->stageProgressDataList.size());
    // A step ends when its zones are paid: the zones are looked at in that frame too, or the
    // zone that finishes the stage would never be seen before the run stops.
    const bool stepEnded = m_started && stage->StageLv != m_level;
    if (!m_started || stage->StageLv != m_level) {
      if (m_started && stage->StageLv > m_level)
        m_run.steps.push_back({m_level, m_stepStart, t, m_stepCost, m_waiting});
      m_started = true;
      m_level = stage->StageLv;
      m_stepStart = t;
      m_stepCost = 0;
      m_waiting = 0;
    }
    m_run.finished = m_run.stepCount > 0 && m_level > m_run.stepCount;
    m_look -= dt;
    const bool due = m_look <= 0;
    if (due) m_look += kLookEvery;
    if (!due && !stepEnded) return;
    // Short of money: a zone is on show and unopened, and the purse cannot pay any of them.
    bool shown = false, affordable = false;
    // Inactive ones too: a zone hides itself once it is paid, and that is when it is counted.
    for (PayToOpen* zone : scene.FindObjectsOfType<PayToOpen>(true)) {
      if (zone->Open()) {
        if (m_opened.insert(zone->gameObject()->name).second)
          m_run.zonesOpened.push_back(
              {zone->gameObject()->name, t, dynamic_cast<HireInteraction*>(zone->GetInteraction()) != nullptr});
        continue;
      }
      if (!zone->gameObject()->activeInHierarchy()) continue;
      shown = true;
      affordable |= money > 0 && money >= zone->m_remainPrice;
    }
    if (due && shown && !affordable && !m_run.finished) m_waiting += kLookEvery;
  }

 private:
  static constexpr float kLookEvery = 0.5f;

  void AddIncome(double t, double amount) {
    const size_t minute = size_t(t / 60.0);
    if (m_run.incomePerMinute.size() <= minute) m_run.incomePerMinute.resize(minute + 1, 0.0);
    m_run.incomePerMinute[minute] += amount;
  }

  SimRun& m_run;
  bool m_started = false;
  long long m_money = 0;
  int m_level = 0;
  double m_stepStart = 0;
  long long m_stepCost = 0;
  double m_waiting = 0;
  float m_look = 0;
  std::set<std::string> m_opened;
};

}  // namespace

SimRun RunSim(GameSession& session, Autoplayer& autoplayer, const SimRunOptions& o,
              const std::function<void(double, double)>& progress) {
  SimRun run;
  RunWatch watch(run);
  const auto realStart = std::chrono::steady_clock::now();
  const float dt = float(o.step);
  GameStepper stepper(session, o.step);
  if (o.replay) stepper.Replay(o.replay);
  else if (o.autoplay) stepper.SetAutoplayer(&autoplayer);
  const double total = o.replay ? double(o.replay->steps) * o.step : o.seconds;
  double lastProgress = -1;
  bool travelled = o.stage < 0 || o.replay;
  double nextSample = 0;
  auto running = [&] { return o.replay ? !stepper.ReplayDone() : session.scene().time().time < o.seconds; };
  while (running()) {
    if (!travelled && session.InGame()) {
      travelled = true;
      const int32_t shipped = game::DataManager::instance()->ShippedStageCount();
      if (o.stage > shipped)
        throw std::invalid_argument(fmt::format("--stage {}: the game has stages 1 to {}", o.stage, shipped));
      // A player reaches stage N through the ones before it: all of 1 ... N are open.
      for (int32_t no = 1; no <= o.stage; ++no) UserDataManager::instance()->AddOpenStage(no);
      if (GameManager::instance()->CurrentStageNo != o.stage) GameManager::instance()->Travel(o.stage);
    }
    stepper.StepOnce();
    ++run.frames;
    const double t = session.scene().time().time;
    // Watched once the stage asked for is the one in play.
    if (session.InGame() && travelled &&
        (o.stage < 0 || GameManager::instance()->CurrentStageNo == o.stage))
      watch.Frame(session.scene(), t, dt);
    if (o.sample && t >= nextSample && session.InGame()) {
      nextSample = t + 5.0;
      UserDataManager* ud = UserDataManager::instance();
      run.samples.push_back({t, double(ud->Money()), double(ud->StageLv()), double(game::Stats().customersServed)});
    }
    if (t - lastProgress >= 5.0) {
      if (progress) progress(t, total);
      lastProgress = t;
    }
    if (o.untilDone && run.finished) break;
  }
  run.gameSeconds = session.scene().time().time;
  if (progress) progress(run.gameSeconds, total);
  session.Quit();
  run.realSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - realStart).count();
  return run;
}

}  // namespace app
