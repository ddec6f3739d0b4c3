// The command line as a user meets it: which command takes which option, where the progress
// bar and the log lines go, and one-line messages for a missing assets folder or a data
// directory that cannot be made.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "app/cli.h"
#include "app/commands/sim_command.h"
#include "app/log_routing.h"
#include "app/options.h"
#include "app/sim/seed_runner.h"
#include "engine/core/log.h"
#include "engine/io/files.h"

namespace {

// Takes its own copy of the words since argv points into their writable buffers. The pointers are
// gathered in a finished vector, because growing it could move short strings and leave pointers to
// old storage.
app::Options Parse(std::vector<std::string> words) {
  std::vector<char*> argv{const_cast<char*>("sushi-harbor")};
  for (auto& w : words) argv.push_back(w.data());
  return app::ParseOptions(int(argv.size()), argv.data());
}

// The prefix differs from the one in the other command tests, so equal names in one process do not
// share a folder. Anything already at the path is deleted first.
std::filesystem::path TempDir(const std::string& name) {
  auto d = std::filesystem::temp_directory_path() / ("sh-cmdline-" + name + "-" + std::to_string(::getpid()));
  std::filesystem::remove_all(d);
  std::filesystem::create_directories(d);
  return d;
}

// Runs the whole program in-process with stderr sent to a file; stdout and stderr's text.
struct Ran {
  int code;
  std::string out, err;
};
// The two streams are caught at different levels. Stderr is swapped at the file descriptor, which
// catches C stdio, std::cerr and direct writes alike. For stdout only std::cout's buffer is
// swapped, so text printed with printf would not show up in the result.
Ran RunMain(std::vector<std::string> words, const std::filesystem::path& errFile) {
  std::vector<char*> argv{const_cast<char*>("sushi-harbor")};
  for (auto& w : words) argv.push_back(w.data());
  // Text still buffered from before must go to the real stderr, not into the file.
  std::fflush(stderr);
  const int saved = ::dup(STDERR_FILENO);
  // Truncating lets one file serve several runs in a row, each seeing only its own text. Its
  // folder has to exist already.
  const int fd = ::open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  ::dup2(fd, STDERR_FILENO);
  ::close(fd);
  std::ostringstream captured;
  std::streambuf* old = std::cout.rdbuf(captured.rdbuf());
  const int code = app::Main(int(argv.size()), argv.data());
  // The buffer belongs to a local stream, so std::cout has to get its old one back before this
  // function returns.
  std::cout.rdbuf(old);
  // Both flushes come before the descriptor is put back; text flushed later would land on the real
  // stderr and be absent from the result.
  std::fflush(stderr);
  std::cerr.flush();
  ::dup2(saved, STDERR_FILENO);
  ::close(saved);
  return {code, captured.str(), eng::files::ReadAll(errFile).value_or("")};
}

}  // namespace

TEST(CommandLine, AnOptionTheCommandDoesNotTakeIsAnErrorNamingIt) {
  const struct {
    std::vector<std::string> words;
    const char* fragment;
  } refused[] = {
      {{"play", "--stage", "2"}, "play does not take --stage"},
      {{"validate", "--minutes", "5"}, "validate does not take --minutes"},
      {{"tables", "--json"}, "tables does not take --json"},
      {{"sim", "--frames", "10"}, "sim does not take --frames"},
      {{"play", "--screenshot", "x.png"}, "--screenshot needs --frames"},
      {{"sim", "--seeds", "5-1", "--report", "r.md"}, "--seeds"},
      {{"sim", "--seeds", "1-3"}, "--seeds needs --report FILE or --json"},
  };
  // The fragments pin the option's name as well as the refusal. The range "5-1" runs backwards and
  // is refused even though a report file is given, while "1-3" is a good range with nowhere to put
  // its results.
  for (const auto& c : refused) {
    SCOPED_TRACE(c.words.front() + " " + c.words[1]);
    try {
      Parse(c.words);
      ADD_FAILURE() << "accepted";
    } catch (const std::invalid_argument& e) {
      EXPECT_NE(std::string(e.what()).find(c.fragment), std::string::npos) << e.what();
    }
  }
  EXPECT_EQ(Parse({"play", "--frames", "3", "--screenshot", "x.png"}).screenshot, "x.png");
  EXPECT_TRUE(Parse({"validate", "--verbose", "--data-dir", "d"}).verbose) << "common options go with every command";
  app::Options until = Parse({"sim", "--until-done"});
  EXPECT_TRUE(until.untilDone);
  EXPECT_DOUBLE_EQ(until.minutes, app::kUntilDoneCapMinutes) << "--until-done has a cap of its own";
  // Minutes given by the user win over the cap that --until-done brings along.
  EXPECT_DOUBLE_EQ(Parse({"sim", "--until-done", "--minutes", "20"}).minutes, 20);
  // The range splits into its two ends: "3-7" gives first seed 3 and last seed 7.
  app::Options seeds = Parse({"sim", "--seeds", "3-7", "--jobs", "4", "--report", "r.md"});
  EXPECT_EQ(seeds.firstSeed, 3);
  EXPECT_EQ(seeds.lastSeed, 7);
  EXPECT_EQ(seeds.jobs, 4);
}

TEST(CommandLine, CommonOptionsMayComeBeforeTheCommand) {
  app::Options sim = Parse({"--data-dir", "d", "--verbose", "sim", "--stage", "2"});
  EXPECT_EQ(sim.command, "sim");
  EXPECT_EQ(sim.stage, 2);
  EXPECT_EQ(sim.dataDir, "d");
  EXPECT_TRUE(sim.verbose);
  // An option's value is never taken for the command, even when it is spelled like one.
  app::Options named = Parse({"--data-dir", "sim", "validate"});
  EXPECT_EQ(named.command, "validate");
  EXPECT_EQ(named.dataDir, "sim");
  app::Options save = Parse({"--data-dir", "d", "save", "show"});
  EXPECT_EQ(save.command, "save");
  // The command word itself is not kept among the words, so "show" is the only one left. The size
  // is asserted first because front() on an empty vector is undefined.
  ASSERT_EQ(save.words.size(), 1u);
  EXPECT_EQ(save.words.front(), "show");
  EXPECT_EQ(Parse({"--data-dir", "d"}).command, "play") << "no command word: play";
  EXPECT_THROW(Parse({"--data-dir", "d", "fly"}), std::invalid_argument);
}

TEST(CommandLine, EachSeedsRunTakesTheStepAskedForOrTheDefault) {
  const struct {
    std::vector<std::string> step;
    const char* passed;  // what follows --step in the run's command line, or null for none
  } cases[] = {{{}, nullptr}, {{"--step", "1/20"}, "0.05"}, {{"--step", "0.025"}, "0.025"}};
  for (const auto& c : cases) {
    std::vector<std::string> words = {"sim", "--seeds", "1-2", "--json"};
    words.insert(words.end(), c.step.begin(), c.step.end());
    // Builds the command line for the run of seed 2 without starting it. The step travels as
    // decimal text, so "1/20" arrives as "0.05".
    const std::vector<std::string> args = app::ChildArgs(Parse(words), 2, "d");
    const auto at = std::find(args.begin(), args.end(), "--step");
    // With no step asked for, the flag must be absent, which leaves the choice of default to the
    // run itself.
    if (!c.passed) {
      EXPECT_EQ(at, args.end());
      continue;
    }
    ASSERT_NE(at, args.end()) << c.passed;
    // Guards the read below: a flag at the very end would have no value to look at.
    ASSERT_NE(at + 1, args.end());
    EXPECT_EQ(*(at + 1), c.passed);
  }
}

TEST(CommandLine, TheProgressBarIsDrawnOnlyOnATerminalAndNeverWithQuietOrJson) {
  const struct {
    bool terminal, quiet, json, bar;
  } cases[] = {
      {true, false, false, true},   {false, false, false, false}, {true, true, false, false},
      {true, false, true, false},   {false, true, true, false},
  };
  // The bar needs a terminal and neither of the two flags. Only the first row meets that, and the
  // second to fourth each change one condition of it.
  for (const auto& c : cases) {
    app::Options o;
    o.quiet = c.quiet;
    o.json = c.json;
    EXPECT_EQ(app::ShowsProgressBar(o, c.terminal), c.bar) << c.terminal << c.quiet << c.json;
  }
}

TEST(CommandLine, SimJsonLeavesStderrFreeOfBarsAndInfoLinesWhichGoToTheLogFile) {
  auto dir = TempDir("json");
  // The captured stderr goes beside the data directory, not into it, so it does not mix with the
  // files the run makes there.
  Ran r = RunMain({"sim", "--minutes", "0.2", "--json", "--data-dir", (dir / "data").string()}, dir / "err");
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(r.err, "") << "no bar, no [info] line";
  EXPECT_TRUE(nlohmann::json::accept(r.out)) << r.out;
  const std::string log = eng::files::ReadAll(dir / "data" / app::LogRouting::kFileName).value_or("");
  EXPECT_NE(log.find("[info]"), std::string::npos) << "the info lines are kept in the data directory's log";

  // A pipe or file is no terminal: a plain run draws no bar either.
  Ran plain = RunMain({"sim", "--minutes", "0.2", "--data-dir", (dir / "data").string()}, dir / "err2");
  ASSERT_EQ(plain.code, 0) << plain.err;
  EXPECT_EQ(plain.err.find('\r'), std::string::npos);
  EXPECT_EQ(plain.err.find("[info]"), std::string::npos);
  Ran verbose = RunMain({"sim", "--minutes", "0.2", "--verbose", "--data-dir", (dir / "data").string()}, dir / "err3");
  EXPECT_NE(verbose.err.find("[info]"), std::string::npos) << "--verbose shows them";
  std::filesystem::remove_all(dir);
}

TEST(CommandLine, AnErrorLineClearsTheProgressBarFirstSoItNeverLandsOnTheBarsLine) {
  auto dir = TempDir("barline");
  std::fflush(stderr);
  const int saved = ::dup(STDERR_FILENO);
  const int fd = ::open((dir / "err").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  ::dup2(fd, STDERR_FILENO);
  ::close(fd);
  {
    // The block ends the routing while stderr still points at the file, so whatever it writes up
    // to its end is caught too.
    app::LogRouting routing(dir, false, true);
    std::fputs("\r[####....] 50%", stderr);
    // The bar above was printed by hand, so the routing has to be told that one is on the line.
    app::LogRouting::SetBarOnLine(true);
    eng::log::Error("first");
    eng::log::Info("only in the file");
    // The expected text shows the state change: the first error is preceded by a carriage return
    // and the terminal code that erases to the end of the line, while this one has neither because
    // the mark is already cleared.
    eng::log::Error("second");
  }
  std::fflush(stderr);
  ::dup2(saved, STDERR_FILENO);
  ::close(saved);
  EXPECT_EQ(eng::files::ReadAll(dir / "err").value_or(""),
            "\r[####....] 50%\r\033[K[error] first\n[error] second\n")
      << "the bar's line is wiped once, each error on a line of its own, no [info] without --verbose";
  std::filesystem::remove_all(dir);
}

TEST(CommandLine, TheLogFileIsRotatedOnceItIsLarge) {
  auto dir = TempDir("rotate");
  {
    // Ten bytes over the limit, and closed at the end of the block so that the full size is on
    // disk when the routing looks at it.
    std::ofstream big(dir / app::LogRouting::kFileName);
    big << std::string(app::LogRouting::kRotateAt + 10, 'x');
  }
  {
    app::LogRouting routing(dir, false, false);
    eng::log::Info("fresh line");
  }
  // The old log must have moved whole to the ".1" name, so that file is still over the limit.
  EXPECT_GT(std::filesystem::file_size(dir / (std::string(app::LogRouting::kFileName) + ".1")), app::LogRouting::kRotateAt);
  const std::string now = eng::files::ReadAll(dir / app::LogRouting::kFileName).value_or("");
  EXPECT_NE(now.find("[info] fresh line"), std::string::npos);
  // Far below the limit, which shows that the new log did not take over the old bytes.
  EXPECT_LT(now.size(), 200u);
  std::filesystem::remove_all(dir);
}

TEST(CommandLine, PlacesThatAreNotThereGetOneClearLine) {
  auto dir = TempDir("places");
  // A plain file where a parent folder is needed makes creating "file/sub" fail for every user,
  // root included, which a test built on permissions would not.
  std::ofstream(dir / "file") << "x";
  const struct {
    std::vector<std::string> words;
    const char* fragment;
  } cases[] = {
      {{"validate", "--assets", "/nonexistent"}, "no assets folder at /nonexistent"},
      {{"sim", "--assets", dir.string()}, "has no scenes/boot.json"},
      {{"sim", "--data-dir", (dir / "file" / "sub").string()}, "cannot make the data directory"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fragment);
    Ran r = RunMain(c.words, dir / "err");
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find(c.fragment), std::string::npos) << r.err;
    // Counting line ends catches a second message or a stack of causes that the search for the
    // fragment would let through.
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << "one line: " << r.err;
  }
  std::filesystem::remove_all(dir);
}

TEST(CommandLine, AStageBeyondTheShippedOnesIsAnErrorNamingTheRange) {
  auto dir = TempDir("stage");
  Ran r = RunMain({"sim", "--stage", "99", "--minutes", "1", "--data-dir", dir.string()}, dir / "err");
  // A stage out of range counts as wrong usage and gives 2, unlike the unusable places above,
  // which give 1.
  EXPECT_EQ(r.code, 2);
  EXPECT_NE(r.err.find("--stage 99: the game has stages 1 to 3"), std::string::npos) << r.err;
  std::filesystem::remove_all(dir);
}
