/*
 * Turns the command line into an Options value, or throws std::invalid_argument with a message for
 * the user. ParseOptions first finds and removes the command word, then reads the remaining words
 * from left to right, checking each option against the command, and last applies the rules that
 * involve several options and fills in default folders. kOptionRules says which command takes
 * which option and whether a value follows; the parsing chain holds the ranges. Both have to be
 * changed together when an option is added.
 */
#include "app/options.h"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <limits>
#include <stdexcept>

#include <fmt/format.h>

namespace app {
namespace {

// Accepts the whole string or nothing, with both bounds included: for "12x" the end pointer stops
// at the x and the value is refused.
long long ParseInt(const std::string& opt, const std::string& v, long long lo, long long hi) {
  char* end = nullptr;
  // strtoll sets errno on overflow but does not reset it on success, so an older ERANGE would make
  // a good number fail.
  errno = 0;
  long long n = std::strtoll(v.c_str(), &end, 10);
  if (v.empty() || *end != '\0' || errno == ERANGE || n < lo || n > hi)
    throw std::invalid_argument(opt + ": \"" + v + "\" is not a whole number from " + std::to_string(lo) +
                                " to " + std::to_string(hi));
  return n;
}

double ParseNumber(const std::string& opt, const std::string& v, double lo, double hi) {
  char* end = nullptr;
  double n = std::strtod(v.c_str(), &end);
  // Written as a negated range test because strtod accepts "nan", for which every comparison is
  // false; `n < lo || n > hi` would let it through.
  if (v.empty() || *end != '\0' || !(n >= lo && n <= hi))
    throw std::invalid_argument(fmt::format("{}: \"{}\" is not a number from {:g} to {:g}", opt, v, lo, hi));
  return n;
}

// Every option, and which commands take it beyond the common ones.
struct OptionRule {
  const char* name;
  const char* commands;  // space separated; empty: every command
  // CommandIndex relies on this to step over values. If it were false for --seed, `--seed 7 sim`
  // would take "7" as the command.
  bool takesValue;
};
constexpr OptionRule kOptionRules[] = {
    {"--help", "", false},           {"--data-dir", "", true},        {"--assets", "", true},
    {"--seed", "play sim", true},    {"--verbose", "", false},        {"--frames", "play", true},
    {"--screenshot", "play", true},  {"--size", "play", true},        {"--autoplay", "play", false},
    {"--develop", "play", false},    {"--stage", "sim", true},        {"--minutes", "sim", true},
    {"--json", "sim", false},        {"--report", "sim", true},       {"--quiet", "sim", false},
    {"--no-autoplay", "sim", false}, {"--until-done", "sim", false},  {"--seeds", "sim", true},
    {"--jobs", "sim", true},         {"--step", "sim", true},         {"--record", "play", true},
    {"--replay", "play sim", true},
};

bool IsOption(const std::string& a) {
  for (const OptionRule& r : kOptionRules)
    if (a == r.name) return true;
  return false;
}

bool TakesOption(const std::string& command, const std::string& a) {
  for (const OptionRule& r : kOptionRules) {
    if (a != r.name) continue;
    if (!*r.commands) return true;
    // Padded with spaces on both sides so that only whole command names match, also at the start
    // and end of the list.
    const std::string list = std::string(" ") + r.commands + " ";
    return list.find(" " + command + " ") != std::string::npos;
  }
  return true;  // not an option at all: reported as unknown below
}

bool TakesValue(const std::string& a) {
  for (const OptionRule& r : kOptionRules)
    if (a == r.name) return r.takesValue;
  return false;
}

// Where the command word stands: the first word that is neither an option nor an option's
// value, so common options may come before it (`--data-dir D sim`). args.size(): no command.
size_t CommandIndex(const std::vector<std::string>& args) {
  for (size_t j = 0; j < args.size(); ++j) {
    if (args[j].rfind("-", 0) != 0) return j;
    // Skips the value as well: in `--seed 7 sim` the search goes from word 0 to word 2 and returns
    // 2.
    if (TakesValue(args[j])) ++j;
  }
  return args.size();
}

// A game step: seconds ("0.05") or a fraction of a second ("1/20"), from 1/1000 to 1/4 s.
// Coarser steps would let characters walk through piles between two looks.
double ParseStep(const std::string& v) {
  const double lo = 0.001, hi = 0.25;
  if (auto slash = v.find('/'); slash != std::string::npos && v.substr(0, slash) == "1") {
    // The bounds are inverted along with the number: the divisor may run from 4 to 1000, and
    // "1/20" gives 0.05. Only a numerator of 1 is read as a fraction; "2/40" falls through and is
    // refused as a number.
    double n = ParseNumber("--step", v.substr(slash + 1), 1.0 / hi, 1.0 / lo);
    return 1.0 / n;
  }
  return ParseNumber("--step", v, lo, hi);
}

}  // namespace

// An environment variable that is set but empty counts as unset. Without HOME the path is relative
// to the current directory.
std::filesystem::path DefaultDataDir() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (xdg && *xdg) return std::filesystem::path(xdg) / "sushi-harbor";
  const char* home = std::getenv("HOME");
  return std::filesystem::path(home && *home ? home : ".") / ".local" / "share" / "sushi-harbor";
}

// Prefers the source tree, recognised by its boot scene, and then looks in a share folder next to
// the program's own.
std::filesystem::path DefaultAssetsDir() {
  std::filesystem::path source = SH_SOURCE_ASSETS;
  if (std::filesystem::exists(source / "scenes" / "boot.json")) return source;
  char buf[4096];
  // readlink does not end the string with a zero, so one byte is kept free for the terminator
  // written below.
  ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
  if (n > 0) {
    buf[n] = 0;
    // A program at /opt/game/bin/sushi-harbor looks in /opt/game/share/sushi-harbor/assets.
    auto beside = std::filesystem::path(buf).parent_path().parent_path() / "share" / "sushi-harbor" / "assets";
    if (std::filesystem::exists(beside)) return beside;
  }
  // With neither folder found the source path is returned anyway, without any error at this point.
  return source;
}

// Expects the program name in argv[0]. Options may stand before or after the command, and a
// repeated option overwrites its earlier value.
Options ParseOptions(int argc, char** argv) {
  Options o;
  std::vector<std::string> args(argv + 1, argv + argc);
  size_t i = 0;
  static const char* kCommands[] = {"play", "sim", "validate", "tables", "save"};
  if (size_t c = CommandIndex(args); c < args.size()) {
    bool known = false;
    for (const char* k : kCommands) known |= args[c] == k;
    if (!known) throw std::invalid_argument("unknown command \"" + args[c] + "\" (see --help)");
    o.command = args[c];
    // With the command removed, whatever the loop finds that is not an option is a free word. When
    // no command was given, o.command keeps its default.
    args.erase(args.begin() + std::ptrdiff_t(c));
  }
  // Moves i onto the value, so the loop's own increment then goes past it. The next word is taken
  // as it is, even if it looks like an option.
  auto value = [&](const std::string& opt) -> std::string {
    if (i + 1 >= args.size()) throw std::invalid_argument(opt + " needs a value");
    return args[++i];
  };
  for (; i < args.size(); ++i) {
    const std::string& a = args[i];
    // This comes before the chain so that a real option on the wrong command, such as `play --jobs
    // 4`, is told apart from a misspelt one, which ends up in the unknown-option branch.
    if (a.rfind("--", 0) == 0 && !TakesOption(o.command, a) && IsOption(a))
      throw std::invalid_argument(fmt::format("{} does not take {} (see --help)", o.command, a));
    if (a == "--help" || a == "-h") o.help = true;
    else if (a == "--data-dir") o.dataDir = value(a);
    else if (a == "--assets") o.assetsDir = value(a);
    else if (a == "--seed") o.seed = uint64_t(ParseInt(a, value(a), 0, std::numeric_limits<long long>::max())), o.seedGiven = true;
    else if (a == "--frames") o.frames = int(ParseInt(a, value(a), 1, 10'000'000));
    else if (a == "--screenshot") o.screenshot = value(a);
    else if (a == "--size") {
      std::string v = value(a);
      // "1280x720" is split at the x into 1280 and 720. A missing side, as in "1280x", leaves an
      // empty string, which ParseInt refuses.
      auto x = v.find('x');
      if (x == std::string::npos) throw std::invalid_argument("--size: \"" + v + "\" is not WIDTHxHEIGHT");
      o.width = int(ParseInt("--size", v.substr(0, x), 64, 8192));
      o.height = int(ParseInt("--size", v.substr(x + 1), 64, 8192));
    } else if (a == "--stage") o.stage = int(ParseInt(a, value(a), 1, 9999));
    else if (a == "--minutes") o.minutes = ParseNumber(a, value(a), 0.0, 100000.0), o.minutesGiven = true;
    else if (a == "--step") o.step = ParseStep(value(a));
    else if (a == "--record") o.record = value(a);
    else if (a == "--replay") o.replay = value(a);
    else if (a == "--json") o.json = true;
    else if (a == "--report") o.report = value(a);
    else if (a == "--quiet") o.quiet = true;
    else if (a == "--no-autoplay") o.autoplay = false;
    else if (a == "--autoplay") o.autoplayWindow = true;
    else if (a == "--develop") o.develop = true;
    else if (a == "--until-done") o.untilDone = true;
    else if (a == "--verbose") o.verbose = true;
    else if (a == "--jobs") o.jobs = int(ParseInt(a, value(a), 1, 256));
    else if (a == "--seeds") {
      std::string v = value(a);
      // Splits at the first dash, so a negative first seed leaves an empty left side and is
      // refused.
      auto dash = v.find('-');
      if (dash == std::string::npos) throw std::invalid_argument("--seeds: \"" + v + "\" is not FIRST-LAST");
      o.firstSeed = ParseInt("--seeds", v.substr(0, dash), 0, std::numeric_limits<long long>::max());
      // The first seed is the lower bound for the last, so a range cannot run backwards: "5-5" is
      // one run, and from 1 the last seed may be at most 100000.
      o.lastSeed = ParseInt("--seeds", v.substr(dash + 1), o.firstSeed, o.firstSeed + 99'999);
    }
    else if (a.rfind("--", 0) == 0) throw std::invalid_argument("unknown option \"" + a + "\" (see --help)");
    else o.words.push_back(a);
  }
  // Decided after the loop, so the order of --until-done and --minutes does not matter.
  // minutesGiven is needed because a user may type the very number that is the default.
  if (o.untilDone && !o.minutesGiven) o.minutes = kUntilDoneCapMinutes;
  // --frames accepts nothing below 1, so a negative count means that it was not given.
  if (!o.screenshot.empty() && o.frames < 0)
    throw std::invalid_argument("--screenshot needs --frames N: the window writes the picture after N frames");
  // Seeds start at 0, so a negative firstSeed stands for no --seeds.
  if (o.firstSeed >= 0 && o.report.empty() && !o.json)
    throw std::invalid_argument("--seeds needs --report FILE or --json: the runs are summed up in one report");
  // Only `save` takes free words, such as `export FILE`. In `sim fast` the word "fast" is refused
  // here.
  if (o.command != "save" && !o.words.empty())
    throw std::invalid_argument("unexpected argument \"" + o.words.front() + "\" (see --help)");
  // Filled in last, so the environment and the disk are consulted only for folders the user did
  // not name.
  if (o.dataDir.empty()) o.dataDir = DefaultDataDir();
  if (o.assetsDir.empty()) o.assetsDir = DefaultAssetsDir();
  return o;
}

// The defaults quoted in this text are typed by hand, among them the cap for --until-done, and
// must be kept in step with the values in the code.
std::string HelpText() {
  return R"(Sushi Harbor - an idle sushi restaurant.

Usage: sushi-harbor [COMMAND] [OPTIONS]

Commands:
  play                 open a window and play (the default)
    --frames N         run N frames, then exit
    --screenshot FILE  with --frames: write what the window shows to FILE (PNG)
    --size WxH         window size (default 1280x720)
    --autoplay         let the autoplayer play while you watch
    --develop          start with the developer panel open (F1 opens and closes it)
    --record FILE      write every input event with its game step number to FILE
    --replay FILE      play the input recorded in FILE instead of the mouse and keyboard
  sim                  play headless with the autoplayer, as fast as the CPU allows
    --stage N          play stage N (travels there first)
    --minutes M        game minutes to play (default 10)
    --json             print one JSON summary line on stdout
    --report FILE      write a report of the run (Markdown)
    --no-autoplay      nobody touches the stick
    --until-done       play until the stage's last progress step is done (--minutes caps it;
                       default 180)
    --seeds A-B        one run per seed from A to B, each in its own process and data
                       directory under --data-dir; one balance report over all of them
    --jobs N           with --seeds: how many runs at once (default 1)
    --step S           the fixed game step in seconds, a number or 1/N (default 1/30)
    --replay FILE      play the input recorded by play --record FILE instead of the autoplayer
    --quiet            no progress bar and no warnings on stderr
  validate             check every design table and stage template; non-zero exit on a problem
  tables               print the design tables as the game reads them (JSON)
  save show            print the saved game as readable JSON
  save export FILE     write the saved game as one JSON file
  save import FILE     store a JSON file made by export back into the saved game

Common options:
  --data-dir DIR       where the saved game, settings (config.json) and logs live
                       (default ${XDG_DATA_HOME:-$HOME/.local/share}/sushi-harbor)
  --assets DIR         the game's assets folder (default: the installed or source-tree assets/)
  --seed N             play, sim: seed of every random draw (same seed and input, same game)
  --verbose            [info] lines on stderr too (they always go to sushi-harbor.log in the
                       data directory)
  --help               this text
)";
}

}  // namespace app
