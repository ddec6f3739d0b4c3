/*
 * Gathers the outcome of one seed's run into a record and turns that record into JSON and back.
 * MakeRunRecord copies from the run, the autoplayer and the summary. ToJson and RunRecordFromJson
 * are a pair, so a key or type changed in one must be changed in the other. Most times are rounded
 * when written, so a record read back can differ slightly from the one saved.
 */
#include "app/sim/run_record.h"

#include <cmath>
#include <stdexcept>

#include <fmt/format.h>

namespace app {
namespace {

// The result is still in seconds, kept to three decimals: 1.23456 becomes 1.235.
double Millis(double seconds) { return std::round(seconds * 1000.0) / 1000.0; }

}  // namespace

RunRecord MakeRunRecord(long long seed, const SimRun& run, const Autoplayer& autoplayer,
                        const nlohmann::ordered_json& summary, double capSeconds) {
  RunRecord r;
  r.seed = seed;
  r.stage = summary.value("stage", 0);
  r.stepCount = run.stepCount;
  r.finished = run.finished;
  r.gameSeconds = run.gameSeconds;
  r.steps = run.steps;
  r.incomePerMinute = run.incomePerMinute;
  r.zonesOpened = run.zonesOpened;
  r.timeByKind = autoplayer.TimeByKind();
  r.timeline = autoplayer.Timeline();
  r.summary = summary;
  if (!r.finished) {
    // The time into the step is counted from the end of the last finished step, or from the start
    // of the run if there is none. A run stopped at 600 s whose last step ended at 420 s reads as
    // 10 game minutes and 180 s into it.
    const int level = summary.value("stageLevel", 0);
    const double since = run.steps.empty() ? 0.0 : run.steps.back().end;
    r.why = fmt::format("stopped at {:.0f} game minutes (the cap is {:.0f}) on step {} of {}, {:.0f} s into it",
                        run.gameSeconds / 60.0, capSeconds / 60.0, level, r.stepCount, run.gameSeconds - since);
  }
  return r;
}

nlohmann::ordered_json ToJson(const RunRecord& r) {
  nlohmann::ordered_json j;
  j["seed"] = r.seed;
  j["stage"] = r.stage;
  j["stepCount"] = r.stepCount;
  j["finished"] = r.finished;
  // Written for unfinished runs alone, which is why the reader gives this key a default while it
  // demands the others.
  if (!r.finished) j["why"] = r.why;
  j["gameSeconds"] = Millis(r.gameSeconds);
  // This reference can dangle once j gets another key, as ordered_json stores its members in a
  // vector, so the array is filled first. The same holds for `zones` and `work`.
  auto& steps = j["steps"] = nlohmann::ordered_json::array();
  for (const SimStep& s : r.steps)
    steps.push_back({{"step", s.step}, {"start", Millis(s.start)}, {"end", Millis(s.end)}, {"cost", s.cost},
                     {"waitingForMoney", Millis(s.waitingForMoney)}});
  j["incomePerMinute"] = r.incomePerMinute;
  auto& zones = j["zonesOpened"] = nlohmann::ordered_json::array();
  for (const SimZoneOpened& z : r.zonesOpened) zones.push_back({{"name", z.name}, {"time", Millis(z.time)}, {"hire", z.hire}});
  auto& work = j["secondsByWork"] = nlohmann::ordered_json::object();
  for (const auto& [kind, seconds] : r.timeByKind) work[kind] = Millis(seconds);
  j["timeline"] = r.timeline;
  j["summary"] = r.summary;
  return j;
}

RunRecord RunRecordFromJson(const nlohmann::json& j) {
  try {
    RunRecord r;
    r.seed = j.at("seed").get<long long>();
    r.stage = j.at("stage").get<int>();
    r.stepCount = j.at("stepCount").get<int>();
    r.finished = j.at("finished").get<bool>();
    r.why = j.value("why", "");
    r.gameSeconds = j.at("gameSeconds").get<double>();
    // The braces fill the step by position, so the values must stand in the order of SimStep's
    // fields. The zones below are built the same way.
    for (const auto& s : j.at("steps"))
      r.steps.push_back({s.at("step").get<int>(), s.at("start").get<double>(), s.at("end").get<double>(),
                         s.at("cost").get<long long>(), s.at("waitingForMoney").get<double>()});
    r.incomePerMinute = j.at("incomePerMinute").get<std::vector<double>>();
    for (const auto& z : j.at("zonesOpened"))
      r.zonesOpened.push_back({z.at("name").get<std::string>(), z.at("time").get<double>(), z.at("hire").get<bool>()});
    for (const auto& [kind, seconds] : j.at("secondsByWork").items()) r.timeByKind[kind] = seconds.get<double>();
    r.timeline = j.at("timeline").get<std::vector<std::string>>();
    // The summary comes from a plain nlohmann::json, which sorts object keys, so it no longer has
    // the key order that ToJson wrote.
    r.summary = j.at("summary");
    return r;
  } catch (const nlohmann::json::exception& e) {
    // A missing key and a value of the wrong type both end up here, so callers meet one exception
    // type for either.
    throw std::runtime_error(std::string("a run record is incomplete: ") + e.what());
  }
}

}  // namespace app
