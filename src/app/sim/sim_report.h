#pragma once
// The report of one headless run: Markdown with the run's chart as an SVG beside it and the
// run's record as JSON beside it (r.md -> r.svg, r.json).
#include <filesystem>

#include "app/sim/run_record.h"
#include "app/sim/sim_run.h"

namespace app {

// Throws std::runtime_error naming the file that cannot be written.
void WriteSimReport(const std::filesystem::path& report, const SimRun& run, const RunRecord& record);

// Writes `text` to `path`, or throws std::runtime_error naming it.
void WriteTextFile(const std::filesystem::path& path, const std::string& text);

}  // namespace app
