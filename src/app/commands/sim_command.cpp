#include "app/commands/sim_command.h"

#include <stdexcept>

#include <fmt/format.h>

#include "app/autoplay/autoplayer.h"
#include "app/game_session.h"
#include "app/sim/sim_report.h"
#include "app/sim/sim_run.h"
#include "app/sim/sim_summary.h"
#include "engine/core/log.h"
#include "game/core/play_stats.h"

namespace app {
namespace {

void ProgressBar(std::ostream& err, double done, double total) {
  int width = 30;
  int filled = total > 0 ? int(width * done / total) : width;
  err << "\r[" << std::string(size_t(filled), '#') << std::string(size_t(width - filled), '.') << "] "
      << fmt::format("{:5.1f}/{:.1f} game min", done / 60.0, total / 60.0) << std::flush;
}

}  // namespace

int RunSimCommand(const Options& o, std::ostream& out, std::ostream& err) {
  eng::log::Sink previous;
  if (o.quiet) previous = eng::log::SetSink({});
  int exitCode = 0;
  try {
    GameSession session(SessionOptions{o.assetsDir, o.dataDir, o.seed, true});
    game::Stats() = game::PlayStats{};
    session.Start();
    Autoplayer autoplayer(session.scene());
    SimRunOptions ro;
    ro.stage = o.stage;
    ro.seconds = o.minutes * 60.0;
    ro.autoplay = o.autoplay;
    ro.sample = !o.report.empty();
    SimRun run = RunSim(session, autoplayer, ro, [&err](double done, double total) { ProgressBar(err, done, total); });
    err << "\n";
    nlohmann::ordered_json summary = SimSummary(session, autoplayer, run);
    if (o.json) out << summary.dump() << "\n";
    else out << SimSummaryText(summary);
    if (!o.report.empty()) WriteSimReport(o.report, run, autoplayer, summary);
  } catch (const std::invalid_argument& e) {
    err << "sushi-harbor sim: " << e.what() << "\n";
    exitCode = 2;
  } catch (const std::exception& e) {
    err << "\nsushi-harbor sim: " << e.what() << "\n";
    exitCode = 1;
  }
  if (o.quiet) eng::log::SetSink(std::move(previous));
  return exitCode;
}

}  // namespace app
