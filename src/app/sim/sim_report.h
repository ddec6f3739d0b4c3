#pragma once
// The report of one headless run: Markdown with the run's chart as an SVG beside it.
#include <filesystem>

#include <nlohmann/json.hpp>

#include "app/autoplay/autoplayer.h"
#include "app/sim/sim_run.h"

namespace app {

// Throws std::runtime_error naming the file that cannot be written.
void WriteSimReport(const std::filesystem::path& report, const SimRun& run, const Autoplayer& autoplayer,
                    const nlohmann::ordered_json& summary);

}  // namespace app
