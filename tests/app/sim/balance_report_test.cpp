/*
 * Checks how records of single runs are folded into one balance report and written out. MakeRun
 * builds records whose figures grow with the seed, so each expected median or percentile can be
 * worked out by hand. The tests go from the percentile function to the combined JSON, then to the
 * Markdown, chart and JSON files on disk, and last to a single record's trip through JSON and
 * back.
 */
#include "app/sim/balance_report.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "engine/io/files.h"

namespace {

// A run of `steps` progress steps, the k-th taking `took[k-1]` seconds and costing 10 * k.
app::RunRecord MakeRun(long long seed, std::vector<double> took, int stepCount, bool finished) {
  app::RunRecord r;
  r.seed = seed;
  r.stage = 1;
  r.stepCount = stepCount;
  r.finished = finished;
  if (!finished) r.why = "stopped at the cap";
  double t = 0;
  for (size_t k = 0; k < took.size(); ++k) {
    // Steps follow each other without gaps: took {10, 20} gives step 1 from 0 to 10 and step 2
    // from 10 to 30, costing 10 and 20, with half of each spent waiting for money.
    r.steps.push_back({int(k + 1), t, t + took[k], 10 * static_cast<long long>(k + 1), took[k] / 2});
    t += took[k];
  }
  r.gameSeconds = t;
  r.incomePerMinute = {60.0 * double(seed), 120.0};
  // The flag marks a hiring zone; only the first one has it, and its time depends on the seed.
  r.zonesOpened = {{"Z_FishHire_1", 100.0 * double(seed), true}, {"Z_FishingPlace_1", 3.0, false}};
  r.timeByKind = {{"fish", 30.0}, {"collect money", 10.0}};
  r.timeline = {"    2.6s  pays for Z_FishingPlace_1"};
  r.summary = {{"stage", 1}, {"stageLevel", int(took.size()) + 1}};
  return r;
}

}  // namespace

TEST(BalanceReport, PercentilesInterpolateBetweenTheSortedValues) {
  EXPECT_DOUBLE_EQ(app::Percentile({}, 0.5), 0);
  EXPECT_DOUBLE_EQ(app::Percentile({7}, 0.9), 7);
  EXPECT_DOUBLE_EQ(app::Percentile({30, 10, 20}, 0.5), 20);
  // The position is the fraction times count minus one: 0.1 * 1 lies a tenth of the way from 0 to
  // 10, which is 1.
  EXPECT_DOUBLE_EQ(app::Percentile({0, 10}, 0.1), 1);
  EXPECT_DOUBLE_EQ(app::Percentile({0, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100}, 0.9), 90);
}

TEST(BalanceReport, StepsAreSummedOverTheSeedsThatReachedThemAndUnfinishedRunsSayWhy) {
  app::BalanceInput in;
  in.runs = {MakeRun(1, {10, 100}, 2, true), MakeRun(2, {20, 200}, 2, true), MakeRun(3, {30}, 2, false)};
  in.failed = {{4, "the run failed (exit 1): boom"}};
  const nlohmann::ordered_json j = app::BalanceJson(in);
  // The failed seed counts as well: three runs plus one failure.
  EXPECT_EQ(j["seeds"], 4);
  EXPECT_EQ(j["finished"], 2);
  ASSERT_EQ(j["steps"].size(), 2u);
  EXPECT_EQ(j["steps"][0]["step"], 1);
  EXPECT_DOUBLE_EQ(j["steps"][0]["median"].get<double>(), 20);
  // Step 1 took 10, 20 and 30 s. The 0.1 position is 0.2, giving 12, and the 0.9 position is 1.8,
  // giving 28.
  EXPECT_DOUBLE_EQ(j["steps"][0]["p10"].get<double>(), 12);
  EXPECT_DOUBLE_EQ(j["steps"][0]["p90"].get<double>(), 28);
  EXPECT_DOUBLE_EQ(j["steps"][0]["cost"].get<double>(), 10);
  EXPECT_DOUBLE_EQ(j["steps"][0]["waitingForMoney"].get<double>(), 0.5);
  EXPECT_EQ(j["steps"][1]["runs"], 2) << "the unfinished seed never reached step 2";
  // Only seeds 1 and 2 have a second step, so this lies midway between 100 and 200.
  EXPECT_DOUBLE_EQ(j["steps"][1]["median"].get<double>(), 150);
  ASSERT_EQ(j["unfinished"].size(), 2u);
  // Runs stopped early come first, then the failed ones.
  EXPECT_EQ(j["unfinished"][0]["seed"], 3);
  EXPECT_EQ(j["unfinished"][0]["why"], "stopped at the cap");
  EXPECT_EQ(j["unfinished"][1]["why"], "the run failed (exit 1): boom");
  // Hires at 100, 200 and 300 s; the other zone opened at 3 s in each run and would pull the
  // median down if it counted.
  EXPECT_DOUBLE_EQ(j["hires"][0]["median"].get<double>(), 200) << "only hiring zones count as hires";
  // 30 s of fishing out of 40 s of listed work.
  EXPECT_DOUBLE_EQ(j["workShare"]["fish"].get<double>(), 0.75);
  // The first minute earned 60, 120 and 180 for seeds 1 to 3.
  EXPECT_DOUBLE_EQ(j["incomePerMinute"][0]["median"].get<double>(), 120);
}

TEST(BalanceReport, WritesMarkdownWithItsChartAndTheJsonBeside) {
  const auto dir = std::filesystem::temp_directory_path() / ("sh-balance-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  app::BalanceInput in;
  in.runs = {MakeRun(1, {10, 100}, 2, true), MakeRun(2, {20, 200}, 2, true)};
  app::WriteBalanceReport(dir / "r.md", in);
  const std::string md = eng::files::ReadAll(dir / "r.md").value_or("");
  EXPECT_NE(md.find("2 of 2 seeds finished"), std::string::npos) << md;
  // The chart is linked by bare file name, so the Markdown and the SVG have to stay in the same
  // directory.
  EXPECT_NE(md.find("![Income per game minute](r.svg)"), std::string::npos);
  EXPECT_NE(md.find("the whole run"), std::string::npos) << "the timeline says what it shows";
  EXPECT_NE(md.find("pays for Z_FishingPlace_1"), std::string::npos);
  EXPECT_TRUE(std::filesystem::exists(dir / "r.svg"));
  const nlohmann::json j = nlohmann::json::parse(*eng::files::ReadAll(dir / "r.json"));
  EXPECT_EQ(j["seeds"], 2);
  EXPECT_EQ(j["steps"].size(), 2u);
  std::filesystem::remove_all(dir);
}

TEST(RunRecord, ReadsBackWhatItWrites) {
  // Left unfinished so that the reason is filled in and its round trip is tested too.
  const app::RunRecord r = MakeRun(5, {10, 20}, 3, false);
  const app::RunRecord back = app::RunRecordFromJson(nlohmann::json::parse(app::ToJson(r).dump()));
  EXPECT_EQ(back.seed, 5);
  EXPECT_FALSE(back.finished);
  EXPECT_EQ(back.why, r.why);
  ASSERT_EQ(back.steps.size(), 2u);
  EXPECT_EQ(back.steps[1].cost, 20);
  EXPECT_DOUBLE_EQ(back.steps[1].end, 30);
  EXPECT_EQ(back.zonesOpened.size(), 2u);
  EXPECT_DOUBLE_EQ(back.timeByKind.at("fish"), 30);
  // A record with members missing is refused with an exception rather than filled with defaults.
  EXPECT_THROW(app::RunRecordFromJson(nlohmann::json::parse(R"({"seed": 1})")), std::runtime_error);
}
