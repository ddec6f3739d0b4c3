/*
 * Runs the game without a window and reports the outcome. RunSimCommand hands a multi-seed request
 * to RunSeeds; otherwise it builds a session, seeds it from the options or a recording, lets
 * RunSim drive it, and turns the run into a summary on `out` and, when asked, a report file.
 * Progress and errors go to `err`, which keeps the summary apart from them.
 */
#include "app/commands/sim_command.h"

#include <unistd.h>

#include <stdexcept>

#include <fmt/format.h>

#include "app/autoplay/autoplayer.h"
#include "app/game_session.h"
#include "app/log_routing.h"
#include "app/sim/run_record.h"
#include "app/sim/seed_runner.h"
#include "app/sim/sim_report.h"
#include "app/sim/sim_run.h"
#include "app/sim/sim_summary.h"
#include "engine/input/input_recording.h"
#include "game/core/play_stats.h"

namespace app {
namespace {

void ProgressBar(std::ostream& err, double done, double total) {
  int width = 30;
  // The cap keeps width - filled from going negative, which size_t would turn into a huge length.
  // With done 900 and total 3600, 7.5 truncates to 7 marks and 23 dots; a total of zero draws a
  // full bar.
  int filled = total > 0 ? std::min(width, int(width * done / total)) : width;
  err << "\r[" << std::string(size_t(filled), '#') << std::string(size_t(width - filled), '.') << "] "
      << fmt::format("{:5.1f}/{:.1f} game min", done / 60.0, total / 60.0) << std::flush;
  LogRouting::SetBarOnLine(true);
}

}  // namespace

bool ShowsProgressBar(const Options& o, bool stderrIsTerminal) { return stderrIsTerminal && !o.quiet && !o.json; }

int RunSimCommand(const Options& o, std::ostream& out, std::ostream& err) {
  int exitCode = 0;
  try {
    if (o.firstSeed >= 0) return RunSeeds(o, out, err);
    const bool bar = ShowsProgressBar(o, ::isatty(STDERR_FILENO) == 1);
    // A replay starts from the saved game inside the recording, in memory: the player's own
    // save is never touched by it.
    eng::InputRecording replay;
    const bool replaying = !o.replay.empty();
    if (replaying) replay = eng::InputRecording::Load(o.replay);
    GameSession session(SessionOptions{o.assetsDir, replaying ? std::filesystem::path() : o.dataDir,
                                       replaying ? replay.seed : o.seed, true});
    game::Stats() = game::PlayStats{};
    // The recorded preferences must be in place before Start, so the session begins from the
    // recording's saved game.
    for (const auto& [key, value] : replay.prefs) session.env().env().prefs->SetString(key, value);
    if (replay.window) session.env().ads().SetAutoClose(false);
    session.Start();
    Autoplayer autoplayer(session.scene());
    SimRunOptions ro;
    ro.stage = o.stage;
    ro.seconds = o.minutes * 60.0;
    ro.untilDone = o.untilDone;
    ro.autoplay = o.autoplay;
    ro.sample = !o.report.empty();
    // A recording's own step wins, because its input belongs to those frames; then a positive
    // --step, then the default. An hour at 1/30 s is 108000 steps.
    ro.step = replaying ? replay.step : o.step > 0 ? o.step : kDefaultSimStep;
    if (replaying) ro.replay = &replay;
    std::function<void(double, double)> progress;
    if (bar) progress = [&err](double done, double total) { ProgressBar(err, done, total); };
    SimRun run = RunSim(session, autoplayer, ro, progress);
    if (bar) {
      // The bar is redrawn with \r and never ends its line, so this does, and the flag is cleared
      // to match.
      err << "\n";
      LogRouting::SetBarOnLine(false);
    }
    nlohmann::ordered_json summary = SimSummary(session, autoplayer, run);
    // The step decides the frame count and, within the economy's tolerance, the run.
    summary["step"] = ro.step;
    if (o.untilDone) summary["finished"] = run.finished;
    if (o.json) out << summary.dump() << "\n";
    else out << SimSummaryText(summary);
    if (!o.report.empty())
      WriteSimReport(o.report, run, MakeRunRecord(static_cast<long long>(o.seed), run, autoplayer, summary, ro.seconds));
  } catch (const std::invalid_argument& e) {
    err << "sushi-harbor sim: " << e.what() << "\n";
    exitCode = 2;
  } catch (const std::exception& e) {
    err << "sushi-harbor sim: " << e.what() << "\n";
    exitCode = 1;
  }
  return exitCode;
}

}  // namespace app
