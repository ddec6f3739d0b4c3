/*
 * Plays the game without a window for a set number of game minutes and reports how it went.
 * RunSimCommand starts a session, steps it at the engine's fixed step with the autoplayer ticking
 * before each step, and collects samples for the chart on the way. After quitting the session it
 * builds one JSON summary, which feeds the printed output and the Markdown report alike. Errors
 * become exit codes here, so the caller sees no std::exception from the run.
 */
#include "app/sim_command.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "app/autoplayer.h"
#include "app/game_session.h"
#include "app/report_chart.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "game/core/game_manager.h"
#include "game/core/game_types.h"
#include "game/core/play_stats.h"
#include "game/core/variable_manager.h"
#include "game/data/data_manager.h"
#include "game/save/save_bounds.h"
#include "game/save/user_data_manager.h"

using namespace game;

namespace app {
namespace {

// Redraws in place: the carriage return goes back to the start of the line, and no newline is
// written, so the caller ends the line.
void ProgressBar(std::ostream& err, double done, double total) {
  int width = 30;
  // 5 of 10 minutes fill 15 of the 30 cells. done must not pass total by a whole cell, because
  // width - filled becomes a string length and may not go negative.
  int filled = total > 0 ? int(width * done / total) : width;
  err << "\r[" << std::string(size_t(filled), '#') << std::string(size_t(width - filled), '.') << "] "
      << fmt::format("{:5.1f}/{:.1f} game min", done / 60.0, total / 60.0) << std::flush;
}

}  // namespace

int RunSimCommand(const Options& o, std::ostream& out, std::ostream& err) {
  eng::log::Sink previous;
  // Quiet silences the engine's log only; the progress bar still goes to err. The old sink is kept
  // for putting back at the end.
  if (o.quiet) previous = eng::log::SetSink({});
  SessionOptions so{o.assetsDir, o.dataDir, o.seed, true};
  // Taken before the session exists and read after Quit, so the real time and the frame rate
  // include starting up and shutting down.
  auto realStart = std::chrono::steady_clock::now();
  int exitCode = 0;
  try {
    GameSession session(so);
    // The counters are shared by the whole process, so they start from zero for this run.
    game::Stats() = game::PlayStats{};
    session.Start();
    Autoplayer autoplayer(session.scene());
    const double total = o.minutes * 60.0;
    const float dt = eng::Time::kFixedStep;
    // Starting at -1 brings the first bar once the game clock reaches 4 seconds; after that at
    // least 5 game seconds lie between bars.
    double lastBar = -1;
    // A negative stage means staying where the save is, so the travel counts as done already.
    bool travelled = o.stage < 0;
    long long frames = 0;
    // What the report pictures: sampled every few game seconds.
    std::vector<double> sampleTimes, sampleMoney, sampleLevel, sampleServed;
    double nextSample = 0;
    while (session.scene().time().time < total) {
      // Travel has to wait until the session is in game, and happens once.
      if (!travelled && session.InGame()) {
        travelled = true;
        const int32_t shipped =
            game::BoundsFrom(*game::DataManager::instance(), *game::VariableManager::instance()).stageCount;
        // Thrown as invalid_argument so that a bad stage number ends in exit code 2; other
        // failures give 1.
        if (o.stage > shipped)
          throw std::invalid_argument(fmt::format("--stage {}: the game has stages 1 to {}", o.stage, shipped));
        if (GameManager::instance()->CurrentStageNo != o.stage) GameManager::instance()->Travel(o.stage);
      }
      if (o.autoplay && session.InGame()) autoplayer.Tick();
      session.Step(dt, dt);
      ++frames;
      double t = session.scene().time().time;
      if (!o.report.empty() && t >= nextSample && session.InGame()) {
        // Counted from this sample, not from a fixed grid: one taken at 7.0 s puts the next at
        // 12.0 s or just after.
        nextSample = t + 5.0;
        sampleTimes.push_back(t);
        sampleMoney.push_back(UserDataManager::instance()->Money());
        sampleLevel.push_back(UserDataManager::instance()->StageLv());
        sampleServed.push_back(double(game::Stats().customersServed));
      }
      if (t - lastBar >= 5.0) {
        ProgressBar(err, t, total);
        lastBar = t;
      }
    }
    // The loop may stop up to 5 seconds after the last bar, so a full one is drawn before the line
    // is ended.
    ProgressBar(err, total, total);
    err << "\n";
    session.Quit();
    double real = std::chrono::duration<double>(std::chrono::steady_clock::now() - realStart).count();
    GameManager* gm = GameManager::instance();
    UserDataManager* ud = UserDataManager::instance();
    const game::PlayStats& s = game::Stats();
    nlohmann::ordered_json j;
    j["stage"] = gm->CurrentStageNo;
    j["stageLevel"] = session.InGame() ? ud->StageLv() : 0;
    j["steps"] = autoplayer.StepCount();
    j["money"] = ud->Money();
    j["customersServed"] = s.customersServed;
    j["dishesEaten"] = s.dishesEaten;
    nlohmann::ordered_json eaten = nlohmann::ordered_json::object();
    for (const auto& [kind, n] : s.eatenByKind) eaten[game::ToString(game::PickupObjectType(kind))] = n;
    j["eaten"] = eaten;
    j["gameSeconds"] = session.scene().time().time;
    j["realSeconds"] = real;
    j["framesPerRealSecond"] = real > 0 ? double(frames) / real : 0.0;
    j["inGame"] = session.InGame();
    if (o.json) {
      out << j.dump() << "\n";
    } else {
      out << fmt::format("Stage {} at level {}, money {}, {} customers served, {} dishes eaten\n",
                         j["stage"].get<int>(), j["stageLevel"].get<int>(), j["money"].get<int>(),
                         s.customersServed, s.dishesEaten);
      out << fmt::format("{:.0f} game seconds in {:.1f} real seconds ({:.0f} frames per second)\n",
                         j["gameSeconds"].get<double>(), real, j["framesPerRealSecond"].get<double>());
    }
    if (!o.report.empty()) {
      std::ofstream rep(o.report);
      if (!rep) throw std::runtime_error("cannot write the report " + o.report);
      std::filesystem::path chart = std::filesystem::path(o.report);
      chart.replace_extension(".svg");
      {
        // The inner scope closes the chart before the page that links to it is written.
        std::ofstream svg(chart);
        if (!svg) throw std::runtime_error("cannot write the report's chart " + chart.string());
        svg << LineChartSvg("Money, stage level and customers served over the run", sampleTimes,
                            {{"money", "#d9822b", sampleMoney},
                             {"stage level", "#3b7dd8", sampleLevel},
                             {"customers served", "#2f9e5b", sampleServed}});
      }
      // Linking by file name alone keeps the picture working when the page and chart are moved
      // together.
      rep << "# Sushi Harbor headless run\n\n![How the run went](" << chart.filename().string() << ")\n\n"
          << autoplayer.Report() << "\n## Summary\n\n```json\n" << j.dump(2) << "\n```\n";
    }
  } catch (const std::invalid_argument& e) {
    err << "sushi-harbor sim: " << e.what() << "\n";
    exitCode = 2;
  } catch (const std::exception& e) {
    // The leading newline leaves a half-drawn progress bar behind, so the message gets a line of
    // its own.
    err << "\nsushi-harbor sim: " << e.what() << "\n";
    exitCode = 1;
  }
  // Placed after the catch blocks so that a failed run gives the log its sink back too.
  if (o.quiet) eng::log::SetSink(std::move(previous));
  return exitCode;
}

}  // namespace app
