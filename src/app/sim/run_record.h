#pragma once
// One run as data: what the single-run report shows and what the balance report sums up over
// many seeds. Written as JSON beside a run's report (r.md -> r.json) and read back by the
// seed runner.
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/autoplay/autoplayer.h"
#include "app/sim/sim_run.h"

namespace app {

struct RunRecord {
  long long seed = 0;
  int stage = 0;
  int stepCount = 0;
  bool finished = false;
  std::string why;  // for an unfinished run: what held it up
  double gameSeconds = 0;
  std::vector<SimStep> steps;
  std::vector<double> incomePerMinute;
  std::vector<SimZoneOpened> zonesOpened;
  std::map<std::string, double> timeByKind;
  std::vector<std::string> timeline;
  nlohmann::ordered_json summary;
};

RunRecord MakeRunRecord(long long seed, const SimRun& run, const Autoplayer& autoplayer,
                        const nlohmann::ordered_json& summary, double capSeconds);

nlohmann::ordered_json ToJson(const RunRecord& r);
// Throws std::runtime_error naming what is missing.
RunRecord RunRecordFromJson(const nlohmann::json& j);

}  // namespace app
