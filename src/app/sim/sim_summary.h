#pragma once
// The one-line summary of a headless run, as JSON (`sim --json`) or as two lines of text.
#include <string>

#include <nlohmann/json.hpp>

#include "app/autoplay/autoplayer.h"
#include "app/game_session.h"
#include "app/sim/sim_run.h"

namespace app {

// Read from the game once the run is over; field order is what scripts compare.
nlohmann::ordered_json SimSummary(GameSession& session, const Autoplayer& autoplayer, const SimRun& run);
std::string SimSummaryText(const nlohmann::ordered_json& summary);

}  // namespace app
