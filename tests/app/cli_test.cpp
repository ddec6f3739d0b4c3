/*
 * Calls the option parser and the tables, sim, validate and save commands directly, without
 * starting the program, and checks their exit codes, output text and the files they leave. Parse
 * turns a word list into the Options that a command takes, and each command writes to string
 * streams that the test reads back. Tests that need files work in a folder of their own from
 * TempDir and remove it at the end. Assets are damaged only in a copy, so the source assets stay
 * as they are. The sim tests pass state from one run to the next through the data directory, so
 * the order of runs and the choice of directory matter.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "app/commands/save_command.h"
#include "app/commands/tables_command.h"
#include "app/options.h"
#include "app/commands/sim_command.h"
#include "app/commands/validate_command.h"
#include "engine/io/files.h"
#include "engine/core/log.h"
#include "engine/services/config.h"
#include "engine/templates/component_registry.h"

namespace {

// The words come in by value because argv needs writable char pointers, and they must outlive the
// parse that reads them. The program's name fills slot 0, so Parse({}) gives an argc of 1. No null
// pointer ends the array, so the parser has to go by the count.
app::Options Parse(std::vector<std::string> words) {
  std::vector<char*> argv{const_cast<char*>("sushi-harbor")};
  for (auto& w : words) argv.push_back(w.data());
  return app::ParseOptions(int(argv.size()), argv.data());
}

// The process id keeps test processes running side by side apart, and the removal clears what an
// aborted run with the same id left. Within one process the name alone tells folders apart, so a
// second call with the same name wipes the first one's files.
std::filesystem::path TempDir(const std::string& name) {
  auto d = std::filesystem::temp_directory_path() / ("sh-app-" + name + "-" + std::to_string(::getpid()));
  std::filesystem::remove_all(d);
  std::filesystem::create_directories(d);
  return d;
}

}  // namespace

TEST(Options, BadValuesAreNamedInTheMessage) {
  const struct {
    std::vector<std::string> words;
    const char* fragment;
  } cases[] = {
      {{"sim", "--minutes", "x"}, "--minutes: \"x\""},
      {{"sim", "--minutes", "-1"}, "--minutes"},
      {{"sim", "--stage", "0"}, "--stage: \"0\""},
      {{"play", "--size", "12x"}, "--size"},
      {{"play", "--frames"}, "--frames needs a value"},
      {{"bake"}, "unknown command \"bake\""},
      {{"sim", "--fast"}, "unknown option \"--fast\""},
      {{"sim", "extra"}, "unexpected argument \"extra\""},
  };
  // A row passes only if parsing throws std::invalid_argument with the fragment in its text.
  // ADD_FAILURE records an accepted row without throwing, so the rows after it still run.
  for (const auto& c : cases) {
    try {
      Parse(c.words);
      ADD_FAILURE() << "accepted: " << c.words.back();
    } catch (const std::invalid_argument& e) {
      EXPECT_NE(std::string(e.what()).find(c.fragment), std::string::npos) << e.what();
    }
  }
  app::Options o = Parse({"sim", "--stage", "2", "--minutes", "1.5", "--seed", "7", "--json"});
  EXPECT_EQ(o.stage, 2);
  EXPECT_DOUBLE_EQ(o.minutes, 1.5);
  EXPECT_EQ(o.seed, 7u);
  EXPECT_TRUE(o.json);
  EXPECT_EQ(Parse({}).command, "play");
}

TEST(TablesCommand, PrintsEveryTableAsJsonAndNamesABrokenFile) {
  std::ostringstream out, err;
  ASSERT_EQ(app::RunTablesCommand(SH_SOURCE_ASSETS, out, err), 0) << err.str();
  nlohmann::json j = nlohmann::json::parse(out.str());
  EXPECT_FALSE(j.empty());
  EXPECT_NE(out.str().find("Sushi01"), std::string::npos);

  // Only the tables folder is copied, which is as much of the assets as this command's check
  // needs.
  auto dir = TempDir("tables");
  std::filesystem::copy(std::filesystem::path(SH_SOURCE_ASSETS) / "tables", dir / "tables");
  {
    std::ofstream f(dir / "tables" / "Fish.csv", std::ios::binary);
    // The three bytes are the UTF-8 byte order mark. They stand in a literal of their own because
    // the F of FishType is a hex digit and would be read as part of the last escape. The fault
    // itself is "abc" in the CoolTime column.
    f << "\xEF\xBB\xBF" << "FishType,SushiType,CoolTime\nFish01,Sushi01,abc\n";
  }
  std::ostringstream out2, err2;
  EXPECT_EQ(app::RunTablesCommand(dir, out2, err2), 1);
  EXPECT_NE(err2.str().find("Fish.csv"), std::string::npos) << err2.str();
  EXPECT_NE(err2.str().find("CoolTime"), std::string::npos) << err2.str();
  std::filesystem::remove_all(dir);
}

TEST(SimCommand, SameSeedGivesTheSameSummaryAndASecondRunKeepsTheGroup) {
  auto dir = TempDir("sim");
  for (const char* d : {"a", "b", "c"}) {
    std::filesystem::create_directories(dir / d);
    // The temporary stream closes at the end of the statement, so the file is complete before a
    // run reads it.
    std::ofstream(dir / d / "config.json") << R"({"RemoteConfig": {"ABTest": "B"}})";
  }
  // Runs half a minute of game time with seed 3 in the named data directory and returns the
  // summary. What a run saves stays there, so a second call with the same name is a second start.
  auto run = [&](const char* data, bool quiet) {
    std::vector<std::string> words = {"sim", "--minutes", "0.5", "--json", "--seed", "3", "--data-dir",
                                      (dir / data).string()};
    if (quiet) words.push_back("--quiet");
    app::Options o = Parse(words);
    std::ostringstream out, err;
    EXPECT_EQ(app::RunSimCommand(o, out, err), 0) << err.str();
    nlohmann::json j = nlohmann::json::parse(out.str());
    // These two depend on the wall clock and differ between equal runs, so they go before
    // summaries are compared.
    j.erase("realSeconds");
    j.erase("framesPerRealSecond");
    return j;
  };
  nlohmann::json first = run("b", true);
  EXPECT_TRUE(first["inGame"].get<bool>());
  // The comparison uses "b" and "c" since both are first starts; running "b" twice would compare a
  // new game with a continued one.
  EXPECT_EQ(first, run("c", true)) << "the seed, not the machine, decides the run";

  {
    eng::LogCapture log;
    run("a", false);
    EXPECT_TRUE(log.Contains("ABTest Value : B")) << "a first start asks the remote configuration";
  }
  // This capture starts after the first one's block has ended, so the lines of the first start
  // cannot satisfy or spoil the checks on the second.
  eng::LogCapture log;
  run("a", false);
  EXPECT_TRUE(log.Contains("GameManager LoadComplete"));
  EXPECT_FALSE(log.Contains("ABTest Value")) << "the second start never waits for remote configuration";
  EXPECT_FALSE(log.Contains("First Install"));
  std::filesystem::remove_all(dir);
}

TEST(SimCommand, TakesItsDefaultStepUnlessToldAndTheSummarySaysWhichStepItTook) {
  auto dir = TempDir("sim-step");
  const struct {
    std::vector<std::string> step;
    double expected;
  } cases[] = {{{}, app::kDefaultSimStep}, {{"--step", "1/60"}, 1.0 / 60.0}, {{"--step", "0.05"}, 0.05}};
  // Each case gets a directory of its own, "1" to "3", so none continues the game of the case
  // before.
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.expected);
    std::vector<std::string> words = {"sim", "--minutes", "0.1", "--json", "--quiet", "--data-dir",
                                      (dir / std::to_string(++n)).string()};
    words.insert(words.end(), c.step.begin(), c.step.end());
    std::ostringstream out, err;
    ASSERT_EQ(app::RunSimCommand(Parse(words), out, err), 0) << err.str();
    const nlohmann::json j = nlohmann::json::parse(out.str());
    EXPECT_DOUBLE_EQ(j["step"].get<double>(), c.expected);
    // 0.1 minutes are 6 game seconds. A run advances in whole steps and may end up to one step
    // off, so the tolerance is the step itself: about 0.017 for 1/60 and 0.05 for 0.05.
    EXPECT_NEAR(j["gameSeconds"].get<double>(), 6.0, c.expected) << "the same game time at any step";
  }
  std::filesystem::remove_all(dir);
}

// The saved open-stage list after a sim run, as `save show` prints it.
std::vector<int> SavedOpenStages(const std::filesystem::path& data) {
  std::ostringstream out, err;
  // A fatal ASSERT works only in a function returning void, so this is an EXPECT. If show prints
  // no JSON, the parse below throws and the test fails there.
  EXPECT_EQ(app::RunSaveCommand({"show"}, data, eng::Config{}, out, err), 0) << err.str();
  return nlohmann::json::parse(out.str())["GameData"]["OpenStageList"].get<std::vector<int>>();
}

// Travelling straight to a stage opens it and the ones before it, as a player who walked
// there would have them; a short run opens nothing further.
TEST(SimCommand, TravelToAStageOpensItAndTheStagesBeforeIt) {
  auto dir = TempDir("sim-stage");
  for (int stage : {2, 3}) {
    SCOPED_TRACE(stage);
    // A directory for each stage keeps the list saved by the stage 2 run from helping the stage 3
    // run.
    const auto data = dir / std::to_string(stage);
    std::ostringstream out, err;
    ASSERT_EQ(app::RunSimCommand(Parse({"sim", "--stage", std::to_string(stage), "--minutes", "0.1", "--quiet",
                                        "--data-dir", data.string()}),
                                 out, err),
              0)
        << err.str();
    std::vector<int> expected;
    // Stage 2 expects 1, 2 and stage 3 expects 1, 2, 3, in ascending order, because vectors
    // compare by position.
    for (int no = 1; no <= stage; ++no) expected.push_back(no);
    EXPECT_EQ(SavedOpenStages(data), expected);
  }
  std::filesystem::remove_all(dir);
}

// The last restaurant's last step opens its portal but no stage after it: the finished
// game's save loads without complaint and its export imports again.
TEST(SimCommand, FinishingTheLastStageOpensNoStageBeyondItAndTheSaveStillImports) {
  auto dir = TempDir("sim-last");
  const auto data = dir / "data";
  {
    std::ostringstream out, err;
    ASSERT_EQ(app::RunSimCommand(Parse({"sim", "--stage", "3", "--until-done", "--json", "--quiet",
                                        "--data-dir", data.string()}),
                                 out, err),
              0)
        << err.str();
    const nlohmann::json j = nlohmann::json::parse(out.str());
    // A run stopped by its time cap would not have reached the last step, and the checks below
    // would then prove nothing.
    ASSERT_TRUE(j["finished"].get<bool>()) << out.str();
  }
  EXPECT_EQ(SavedOpenStages(data), (std::vector<int>{1, 2, 3}));

  const auto file = dir / "export.json";
  std::ostringstream out, err;
  ASSERT_EQ(app::RunSaveCommand({"export", file.string()}, data, eng::Config{}, out, err), 0) << err.str();
  // The import goes back over the same data directory, so the run below starts from the imported
  // save.
  EXPECT_EQ(app::RunSaveCommand({"import", file.string()}, data, eng::Config{}, out, err), 0) << err.str();
  {
    eng::LogCapture log;
    std::ostringstream simOut, simErr;
    ASSERT_EQ(app::RunSimCommand(Parse({"sim", "--minutes", "0.05", "--quiet", "--data-dir", data.string()}),
                                 simOut, simErr),
              0)
        << simErr.str();
    EXPECT_FALSE(log.Contains("now left out")) << "the next start finds nothing to clamp";
  }
  std::filesystem::remove_all(dir);
}

TEST(ValidateCommand, ShippedContentIsConsistentAndABrokenTargetIsReported) {
  app::Options o = Parse({"validate"});
  {
    std::ostringstream out, err;
    EXPECT_EQ(app::RunValidateCommand(o, out, err), 0) << err.str();
  }
  auto dir = TempDir("validate");
  std::filesystem::copy(SH_SOURCE_ASSETS, dir, std::filesystem::copy_options::recursive);
  {
    auto file = dir / "tables" / "StageProgress01.csv";
    std::string text = *eng::files::ReadAll(file);
    // Both names have 13 characters. If the table no longer holds the old name, find gives npos
    // and replace throws, so the test cannot go on with undamaged content. Only the first
    // occurrence changes.
    text.replace(text.find("DishWasher_01"), 13, "DishWasher_07");
    std::ofstream(file, std::ios::binary) << text;
  }
  o.assetsDir = dir;
  std::ostringstream out, err;
  EXPECT_EQ(app::RunValidateCommand(o, out, err), 1);
  EXPECT_NE(err.str().find("DishWasher_07"), std::string::npos) << err.str();
  // The edit was made in the table, yet the message must also name the stage file that goes with
  // it.
  EXPECT_NE(err.str().find("stages/stage01.json"), std::string::npos) << err.str();
  std::filesystem::remove_all(dir);
}

// A kind the build knows but whose behaviour is not written yet, marked so in its registration.
namespace {
class Farm_Silo : public eng::Component {};
}  // namespace

TEST(ValidateCommand, AComponentThatIsNotImplementedYetFailsWithItsFileAndNode) {
  auto dir = TempDir("validate-unimplemented");
  std::filesystem::copy(SH_SOURCE_ASSETS, dir, std::filesystem::copy_options::recursive);
  {
    // Placed in the second stage, as a designer might before it does anything.
    auto file = dir / "stages" / "stage02.json";
    nlohmann::json stage = nlohmann::json::parse(*eng::files::ReadAll(file));
    // The braces decide the JSON type: the innermost pair becomes a member, the next level an
    // object holding it, and the outer level an array with that one object. The node goes to the
    // end of the children.
    stage["children"].push_back({{"name", "SiloPlot"}, {"components", {{{"type", "Farm_Silo"}}}}});
    std::ofstream(file, std::ios::binary) << stage.dump(1);
  }
  app::Options o = Parse({"validate"});
  o.assetsDir = dir;
  auto registerSilo = [](eng::ComponentRegistry& r) { r.Register<Farm_Silo>(eng::Readiness::NotImplemented); };
  std::ostringstream out, err;
  // The hook adds the type to the registry for this call, so the same assets can be judged under
  // either registration.
  EXPECT_EQ(app::RunValidateCommand(o, out, err, registerSilo), 1);
  const std::string problems = err.str();
  // The child's index is left out of the expected text, so the stage can gain nodes without
  // breaking this test.
  EXPECT_NE(problems.find("stages/stage02.json: /children/"), std::string::npos) << problems;
  EXPECT_NE(problems.find("\"Farm_Silo\" on node \"SiloPlot\" is not implemented yet"), std::string::npos)
      << problems;
  EXPECT_EQ(problems.find("stages/stage01.json"), std::string::npos) << "the other stages are unaffected: " << problems;
  {
    // Implemented, the same content passes.
    auto registerReady = [](eng::ComponentRegistry& r) { r.Register<Farm_Silo>(); };
    std::ostringstream out2, err2;
    EXPECT_EQ(app::RunValidateCommand(o, out2, err2, registerReady), 0) << err2.str();
  }
  std::filesystem::remove_all(dir);
}
