/*
 * Turns the run records of many seeds into one report: Markdown, an SVG income chart and a JSON
 * file. The helpers gather values across the runs and reduce them, mostly through Percentile, so
 * that one odd seed moves the figures little. BalanceJson rounds the results for the data file,
 * while WriteBalanceReport calls the same helpers again and formats the unrounded values. The seed
 * counts and the list of unfinished seeds in the Markdown are read from the JSON value, so the two
 * agree there. Seeds in `failed` have no record and enter just the seed count and that list.
 */
#include "app/sim/balance_report.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>

#include <fmt/format.h>

#include "app/sim/report_chart.h"
#include "app/sim/sim_report.h"

namespace app {
namespace {

double Round1(double v) { return std::round(v * 10.0) / 10.0; }

struct StepStats {
  int step = 0;
  int runs = 0;  // seeds that finished this step
  double cost = 0, median = 0, p10 = 0, p90 = 0, waitingShare = 0;
};

// Step numbers run from 1 to the largest stepCount, so a step that no seed finished still gets a
// row, with zeros and runs 0. The columns are ranked separately: the median cost and the median
// time may come from different seeds.
std::vector<StepStats> Steps(const BalanceInput& in) {
  int most = 0;
  for (const RunRecord& r : in.runs) most = std::max(most, r.stepCount);
  std::vector<StepStats> out;
  for (int k = 1; k <= most; ++k) {
    std::vector<double> took, cost, waiting;
    for (const RunRecord& r : in.runs)
      for (const SimStep& s : r.steps)
        if (s.step == k) {
          const double d = s.end - s.start;
          took.push_back(d);
          cost.push_back(double(s.cost));
          // The share is worked out per seed before the median is taken, so a slow seed weighs no
          // more than a quick one: 30 s of 60, 10 s of 100 and 20 s of 100 give 0.5, 0.1 and 0.2,
          // with median 0.2. A step of no length counts as no waiting.
          waiting.push_back(d > 0 ? s.waitingForMoney / d : 0.0);
        }
    StepStats st;
    st.step = k;
    st.runs = int(took.size());
    if (!took.empty()) {
      st.cost = Percentile(cost, 0.5);
      st.median = Percentile(took, 0.5);
      st.p10 = Percentile(took, 0.1);
      st.p90 = Percentile(took, 0.9);
      st.waitingShare = Percentile(waiting, 0.5);
    }
    out.push_back(st);
  }
  return out;
}

// Median (and 10th, 90th percentile) income in each game minute over the runs still going.
std::vector<std::array<double, 3>> Income(const BalanceInput& in) {
  size_t minutes = 0;
  for (const RunRecord& r : in.runs) minutes = std::max(minutes, r.incomePerMinute.size());
  std::vector<std::array<double, 3>> out;
  // With runs of 10 and 12 minutes, minutes 11 and 12 rest on the longer run alone, so the last
  // rows can jump as runs drop out.
  for (size_t m = 0; m < minutes; ++m) {
    std::vector<double> v;
    for (const RunRecord& r : in.runs)
      if (m < r.incomePerMinute.size()) v.push_back(r.incomePerMinute[m]);
    out.push_back({Percentile(v, 0.5), Percentile(v, 0.1), Percentile(v, 0.9)});
  }
  return out;
}

struct HireStats {
  std::string name;
  int runs = 0;
  double median = 0;
};

// The median covers just the hires that happened; seeds that never hired in a zone do not pull it
// up. `runs` shows how many hires stand behind it, and the earliest median comes first.
std::vector<HireStats> Hires(const BalanceInput& in) {
  std::map<std::string, std::vector<double>> times;
  for (const RunRecord& r : in.runs)
    for (const SimZoneOpened& z : r.zonesOpened)
      if (z.hire) times[z.name].push_back(z.time);
  std::vector<HireStats> out;
  for (auto& [name, t] : times) out.push_back({name, int(t.size()), Percentile(t, 0.5)});
  std::sort(out.begin(), out.end(), [](const HireStats& a, const HireStats& b) { return a.median < b.median; });
  return out;
}

std::map<std::string, double> WorkShares(const BalanceInput& in) {
  std::map<std::string, double> seconds;
  double total = 0;
  for (const RunRecord& r : in.runs)
    for (const auto& [kind, s] : r.timeByKind) seconds[kind] += s, total += s;
  // Seconds are pooled over the runs before dividing, so here long runs do weigh more: 60 s of 100
  // in one run and 20 s of 300 in another give 80 / 400 = 0.2.
  for (auto& [kind, s] : seconds) s = total > 0 ? s / total : 0.0;
  return seconds;
}

int Finished(const BalanceInput& in) {
  return int(std::count_if(in.runs.begin(), in.runs.end(), [](const RunRecord& r) { return r.finished; }));
}

std::string Minutes(double seconds) { return fmt::format("{:.1f} min", seconds / 60.0); }

}  // namespace

// Works on its own sorted copy, so the caller's order stays. For {10, 20, 30, 40} and share 0.5,
// `at` is 1.5, halfway between 20 and 30, which gives 25; share 0.9 gives 2.7 and so 37. `hi` is
// held to the last index for share 1 and for a single value. A share outside 0..1 would index
// outside the vector.
double Percentile(std::vector<double> v, double share) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  const double at = share * double(v.size() - 1);
  const size_t lo = size_t(std::floor(at)), hi = std::min(v.size() - 1, lo + 1);
  return v[lo] + (v[hi] - v[lo]) * (at - double(lo));
}

nlohmann::ordered_json BalanceJson(const BalanceInput& in) {
  nlohmann::ordered_json j;
  j["seeds"] = int(in.runs.size() + in.failed.size());
  j["finished"] = Finished(in);
  // The stage is read from the first record, so the input must hold runs of one stage. With no
  // records it is 0.
  j["stage"] = in.runs.empty() ? 0 : in.runs.front().stage;
  // ordered_json keeps its members in a vector, so adding another key to j can leave this
  // reference dangling. Each array or object here is therefore filled before the next key is
  // added.
  auto& steps = j["steps"] = nlohmann::ordered_json::array();
  for (const StepStats& s : Steps(in))
    steps.push_back({{"step", s.step}, {"cost", Round1(s.cost)}, {"median", Round1(s.median)}, {"p10", Round1(s.p10)},
                     {"p90", Round1(s.p90)}, {"waitingForMoney", std::round(s.waitingShare * 1000.0) / 1000.0},
                     {"runs", s.runs}});
  auto& income = j["incomePerMinute"] = nlohmann::ordered_json::array();
  for (const auto& m : Income(in)) income.push_back({{"median", Round1(m[0])}, {"p10", Round1(m[1])}, {"p90", Round1(m[2])}});
  auto& hires = j["hires"] = nlohmann::ordered_json::array();
  for (const HireStats& h : Hires(in)) hires.push_back({{"zone", h.name}, {"median", Round1(h.median)}, {"runs", h.runs}});
  auto& work = j["workShare"] = nlohmann::ordered_json::object();
  for (const auto& [kind, share] : WorkShares(in)) work[kind] = std::round(share * 1000.0) / 1000.0;
  auto& unfinished = j["unfinished"] = nlohmann::ordered_json::array();
  for (const RunRecord& r : in.runs)
    if (!r.finished) unfinished.push_back({{"seed", r.seed}, {"why", r.why}});
  for (const auto& [seed, why] : in.failed) unfinished.push_back({{"seed", seed}, {"why", why}});
  j["wallSeconds"] = Round1(in.wallSeconds);
  return j;
}

void WriteBalanceReport(const std::filesystem::path& report, const BalanceInput& in) {
  std::filesystem::path chart = report, data = report;
  chart.replace_extension(".svg");
  data.replace_extension(".json");
  const nlohmann::ordered_json j = BalanceJson(in);
  WriteTextFile(data, j.dump(2) + "\n");

  const auto income = Income(in);
  std::vector<double> times, median, p10, p90;
  for (size_t m = 0; m < income.size(); ++m) {
    // A minute's income is plotted at the end of that minute, the first at 60 s.
    times.push_back(double(m + 1) * 60.0);
    median.push_back(income[m][0]);
    p10.push_back(income[m][1]);
    p90.push_back(income[m][2]);
  }
  WriteTextFile(chart, LineChartSvg("Income per game minute over the seeds", times,
                                    {{"median", "#d9822b", median}, {"10th percentile", "#3b7dd8", p10},
                                     {"90th percentile", "#2f9e5b", p90}}));

  const int seeds = j["seeds"].get<int>(), finished = j["finished"].get<int>();
  std::string md = fmt::format("# Balance report: stage {}\n\n{} of {} seeds finished the stage. Times are game time; "
                               "the runs took {:.0f} s of wall time.\n\n",
                               j["stage"].get<int>(), finished, seeds, in.wallSeconds);
  md += "## Progress steps\n\n| step | cost | median | 10th pct | 90th pct | waiting for money (median share) | seeds |\n"
        "|---:|---:|---:|---:|---:|---:|---:|\n";
  double slowest = 0;
  int slowestStep = 0;
  for (const StepStats& s : Steps(in)) {
    md += fmt::format("| {} | {:.0f} | {} | {} | {} | {:.0f}% | {} |\n", s.step, s.cost, Minutes(s.median),
                      Minutes(s.p10), Minutes(s.p90), 100.0 * s.waitingShare, s.runs);
    // The strict comparison keeps the earlier of two equally slow steps, and a step nobody
    // finished has median 0 and cannot win. If slowestStep stays 0, the sentence below is left
    // out.
    if (s.median > slowest) slowest = s.median, slowestStep = s.step;
  }
  if (slowestStep)
    md += fmt::format("\nThe slowest step at the median is step {} ({}).\n", slowestStep, Minutes(slowest));
  // The link is the bare file name because the chart lies in the report's own folder, so both can
  // be moved together.
  md += "\n## Income per game minute\n\n![Income per game minute](" + chart.filename().string() + ")\n\n";
  md += "| minute | median | 10th pct | 90th pct |\n|---:|---:|---:|---:|\n";
  for (size_t m = 0; m < income.size(); ++m)
    md += fmt::format("| {} | {:.0f} | {:.0f} | {:.0f} |\n", m + 1, income[m][0], income[m][1], income[m][2]);
  md += "\n## Hires\n\n| zone | hired at (median) | seeds |\n|---|---:|---:|\n";
  for (const HireStats& h : Hires(in)) md += fmt::format("| {} | {} | {} |\n", h.name, Minutes(h.median), h.runs);
  md += "\n## Share of the player's time\n\n| work | share |\n|---|---:|\n";
  auto shares = WorkShares(in);
  // The map is ordered by kind, so its entries are copied to a vector that can be sorted with the
  // largest share first.
  std::vector<std::pair<std::string, double>> sorted(shares.begin(), shares.end());
  std::sort(sorted.begin(), sorted.end(), [](auto& a, auto& b) { return a.second > b.second; });
  for (const auto& [kind, share] : sorted) md += fmt::format("| {} | {:.1f}% |\n", kind, 100.0 * share);
  md += "\n## Runs that did not finish\n\n";
  if (j["unfinished"].empty()) md += "None.\n";
  for (const auto& u : j["unfinished"])
    md += fmt::format("- seed {}: {}\n", u["seed"].get<long long>(), u["why"].get<std::string>());
  // One run's whole timeline: the finished seed whose length is the median.
  std::vector<const RunRecord*> done;
  for (const RunRecord& r : in.runs)
    if (r.finished) done.push_back(&r);
  std::sort(done.begin(), done.end(), [](auto* a, auto* b) { return a->gameSeconds < b->gameSeconds; });
  // With an even count this takes the longer of the middle two: index 2 of four finished runs. If
  // none finished, the first record is shown instead, and with no records the section is left out.
  const RunRecord* shown = !done.empty() ? done[done.size() / 2] : (in.runs.empty() ? nullptr : &in.runs.front());
  if (shown) {
    md += fmt::format("\n## Timeline of seed {} (the whole run; each seed's own is in its run.md)\n\n", shown->seed);
    // Four leading spaces make Markdown show the timeline as preformatted text, line for line.
    for (const std::string& line : shown->timeline) md += "    " + line + "\n";
  }
  WriteTextFile(report, md);
}

}  // namespace app
