/*
 * Gathers the end state of a run into one JSON object, and words that object as text. SimSummary
 * mixes three sources: the game's singletons, the autoplayer's step count, and the frame count and
 * real time measured in SimRun. SimSummaryText reads nothing but the JSON, so both forms show the
 * same figures.
 */
#include "app/sim/sim_summary.h"

#include <cmath>

#include <fmt/format.h>

#include "game/core/game_manager.h"
#include "game/core/play_stats.h"
#include "game/items/pickup_object_type.h"
#include "game/save/user_data_manager.h"

using namespace game;

namespace app {

nlohmann::ordered_json SimSummary(GameSession& session, const Autoplayer& autoplayer, const SimRun& run) {
  GameManager* gm = GameManager::instance();
  UserDataManager* ud = UserDataManager::instance();
  const game::PlayStats& s = game::Stats();
  nlohmann::ordered_json j;
  j["stage"] = gm->CurrentStageNo;
  // The level counts only while a game is in play; otherwise it is reported as 0.
  j["stageLevel"] = session.InGame() ? ud->StageLv() : 0;
  j["steps"] = autoplayer.StepCount();
  j["money"] = ud->Money();
  j["moneyEarned"] = s.moneyCollected;
  j["customersServed"] = s.customersServed;
  j["dishesEaten"] = s.dishesEaten;
  // Made an object up front, so a run where nothing was eaten gives {} and not null.
  nlohmann::ordered_json eaten = nlohmann::ordered_json::object();
  for (const auto& [kind, n] : s.eatenByKind) eaten[game::ToString(game::PickupObjectType(kind))] = n;
  j["eaten"] = eaten;
  // To the millisecond: the frame sum's float noise is no news to a reader.
  j["gameSeconds"] = std::round(session.scene().time().time * 1000.0) / 1000.0;
  j["realSeconds"] = run.realSeconds;
  // 36000 frames in 12 real seconds give 3000; a run with no measured time gives 0 instead of a
  // division by zero.
  j["framesPerRealSecond"] = run.realSeconds > 0 ? double(run.frames) / run.realSeconds : 0.0;
  j["inGame"] = session.InGame();
  return j;
}

std::string SimSummaryText(const nlohmann::ordered_json& j) {
  return fmt::format("Stage {} at level {}, money {}, {} customers served, {} dishes eaten\n",
                     j["stage"].get<int>(), j["stageLevel"].get<int>(), j["money"].get<int>(),
                     j["customersServed"].get<int>(), j["dishesEaten"].get<int>()) +
         fmt::format("{:.0f} game seconds in {:.1f} real seconds ({:.0f} frames per second)\n",
                     j["gameSeconds"].get<double>(), j["realSeconds"].get<double>(),
                     j["framesPerRealSecond"].get<double>());
}

}  // namespace app
