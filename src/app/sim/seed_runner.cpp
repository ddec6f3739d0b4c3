/*
 * Runs the sim once per seed by starting this same program again as child processes, then sums up
 * what they leave on disk. RunSeeds fills up to o.jobs slots through ChildArgs and Start, waits
 * for one child to end and hands it to collect, which turns its run.json into a RunRecord or notes
 * the failure. The map from process id to seed ties an ended child back to its own directory under
 * balance-runs. Once no seed is waiting or running, the records are sorted, reported and printed.
 */
#include "app/sim/seed_runner.h"

#include <spawn.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <optional>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "app/sim/balance_report.h"
#include "engine/io/files.h"

extern char** environ;

namespace app {
namespace {

// Asks the kernel for the running binary's path, so the children are the same program whatever the
// working directory or PATH.
std::filesystem::path SelfExe() {
  std::error_code ec;
  std::filesystem::path p = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) throw std::runtime_error("cannot find this program's own file to start the runs: " + ec.message());
  return p;
}

// Returns the child's process id without waiting, so the caller has to reap it with waitpid. The
// child's stdout goes to summary.json and its stderr to stderr.txt in dir, which must exist by
// then: the open flags create files, not directories.
pid_t Start(const std::filesystem::path& exe, const std::vector<std::string>& args, const std::filesystem::path& dir) {
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  const std::string outPath = (dir / "summary.json").string(), errPath = (dir / "stderr.txt").string();
  posix_spawn_file_actions_addopen(&files, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&files, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  std::vector<std::string> all = {exe.string()};
  all.insert(all.end(), args.begin(), args.end());
  std::vector<char*> argv;
  // argv points into the strings held by all; adding to all after this loop could move them and
  // leave the pointers dangling.
  for (std::string& s : all) argv.push_back(s.data());
  argv.push_back(nullptr);
  pid_t pid = -1;
  const int rc = posix_spawn(&pid, exe.c_str(), &files, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&files);
  // posix_spawn returns the error number itself instead of setting errno.
  if (rc != 0) throw std::runtime_error(fmt::format("cannot start {}: {}", exe.string(), std::strerror(rc)));
  return pid;
}

// Gives an empty string when the file cannot be opened or has no text; collect quotes the result
// as the reason a run failed.
std::string LastLine(const std::filesystem::path& file) {
  std::ifstream f(file);
  std::string line, last;
  while (std::getline(f, line))
    if (!line.empty()) last = line;
  return last;
}

}  // namespace

std::vector<std::string> ChildArgs(const Options& o, long long seed, const std::filesystem::path& dir) {
  std::vector<std::string> a = {"sim", "--seed", std::to_string(seed), "--minutes", fmt::format("{}", o.minutes),
                                "--data-dir", dir.string(), "--assets", o.assetsDir.string(), "--quiet", "--json",
                                "--report", (dir / "run.md").string()};
  // A stage of 0 or less is not passed on, which leaves the child to its own default.
  if (o.stage > 0) a.insert(a.end(), {"--stage", std::to_string(o.stage)});
  if (o.untilDone) a.push_back("--until-done");
  if (!o.autoplay) a.push_back("--no-autoplay");
  // Every run takes the step asked for; without one each takes the sim's default.
  if (o.step > 0) a.insert(a.end(), {"--step", fmt::format("{}", o.step)});
  return a;
}

int RunSeeds(const Options& o, std::ostream& out, std::ostream& err) {
  const auto wallStart = std::chrono::steady_clock::now();
  const std::filesystem::path exe = SelfExe();
  const std::filesystem::path root = o.dataDir / "balance-runs";
  std::map<pid_t, long long> running;
  BalanceInput input;
  long long next = o.firstSeed;
  // Both ends count: seeds 3 to 7 make 5 runs.
  const long long total = o.lastSeed - o.firstSeed + 1;
  auto dirOf = [&](long long seed) { return root / ("seed-" + std::to_string(seed)); };
  auto collect = [&](pid_t pid, int status) {
    const long long seed = running.at(pid);
    running.erase(pid);
    const std::filesystem::path dir = dirOf(seed);
    // A bad exit, a missing record and broken JSON all land in input.failed, so one lost seed does
    // not stop the others.
    try {
      if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw std::runtime_error(fmt::format("the run failed ({}): {}",
                                             WIFEXITED(status) ? fmt::format("exit {}", WEXITSTATUS(status)) : "killed",
                                             LastLine(dir / "stderr.txt")));
      std::optional<std::string> text = eng::files::ReadAll(dir / "run.json");
      if (!text) throw std::runtime_error("the run wrote no record " + (dir / "run.json").string());
      input.runs.push_back(RunRecordFromJson(nlohmann::json::parse(*text)));
    } catch (const std::exception& e) {
      input.failed.emplace_back(seed, e.what());
    }
    // The seed failed if the newest failure is its own; otherwise its record is the newest in
    // input.runs. A run that ended well but did not finish its stage is no failure.
    if (!o.quiet && !o.json)
      err << fmt::format("seed {}: {} ({} of {} done)\n", seed,
                         input.failed.empty() || input.failed.back().first != seed
                             ? (input.runs.back().finished ? "finished" : "not finished")
                             : "failed",
                         input.runs.size() + input.failed.size(), total);
  };
  while (next <= o.lastSeed || !running.empty()) {
    while (next <= o.lastSeed && int(running.size()) < o.jobs) {
      const std::filesystem::path dir = dirOf(next);
      std::error_code ec;
      // Leftovers go first: collect reads run.json from here, and an earlier batch's record would
      // look just like this one's.
      std::filesystem::remove_all(dir, ec);
      std::filesystem::create_directories(dir, ec);
      if (ec) throw std::runtime_error("cannot make the run's data directory " + dir.string() + ": " + ec.message());
      running[Start(exe, ChildArgs(o, next, dir), dir)] = next;
      ++next;
    }
    int status = 0;
    // Blocks until some child ends, which frees one slot for the next seed.
    const pid_t done = ::waitpid(-1, &status, 0);
    if (done < 0) break;
    if (running.count(done)) collect(done, status);
  }
  // Records arrive in the order the children end, which varies with load; sorting by seed makes
  // the order repeatable.
  std::sort(input.runs.begin(), input.runs.end(), [](const RunRecord& a, const RunRecord& b) { return a.seed < b.seed; });
  input.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
  if (!o.report.empty()) WriteBalanceReport(o.report, input);
  const nlohmann::ordered_json j = BalanceJson(input);
  if (o.json) {
    out << j.dump() << "\n";
  } else {
    // Step medians are in game seconds: with medians of 90 and 150, worst is 150 and is printed as
    // 2.5 minutes.
    double worst = 0;
    for (const auto& s : j["steps"]) worst = std::max(worst, s["median"].get<double>());
    out << fmt::format("{} of {} seeds finished; the slowest step takes {:.1f} game minutes at the median; "
                       "{:.0f} s of wall time\n",
                       j["finished"].get<int>(), j["seeds"].get<int>(), worst / 60.0, input.wallSeconds);
    if (!o.report.empty()) out << "wrote " << o.report << "\n";
  }
  return input.failed.empty() ? 0 : 1;
}

}  // namespace app
