#pragma once
// The balance report over many seeds of one stage: per progress step the game time it took
// (median, 10th and 90th percentile), its cost and how much of it was waiting for money;
// income per game minute; when workers were hired; the share of time per kind of work; the
// runs that did not finish and why. Markdown with an SVG chart, and the same data as JSON
// beside it (r.md -> r.svg, r.json).
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/sim/run_record.h"

namespace app {

struct BalanceInput {
  std::vector<RunRecord> runs;
  // Seeds whose process failed before it wrote its record, with what it said.
  std::vector<std::pair<long long, std::string>> failed;
  double wallSeconds = 0;
};

// The value below which `share` (0..1) of `values` lie, interpolated; 0 for none.
double Percentile(std::vector<double> values, double share);

nlohmann::ordered_json BalanceJson(const BalanceInput& input);
// Throws std::runtime_error naming the file that cannot be written.
void WriteBalanceReport(const std::filesystem::path& report, const BalanceInput& input);

}  // namespace app
