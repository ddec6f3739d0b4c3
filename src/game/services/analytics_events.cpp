/*
 * Builds analytics event names from the player's group and numbers such as day, stage and level.
 * The functions are pure and share one test, Ab, which picks the plain or the "AB:" form;
 * ProgressionStage skips it and writes the group as a number for each mode.
 */
#include "game/services/analytics_events.h"

#include <fmt/format.h>

namespace game {

namespace analytics_events {

namespace {
bool Ab(Mode mode) { return mode != Mode::Default; }
}  // namespace

std::string Retention(Mode mode, int day) {
  // The width of two is a minimum: day 3 gives "03" and day 120 gives "120".
  return Ab(mode) ? fmt::format("AB:Retention:Day{}{:02}", ModeName(mode), day) : fmt::format("Retention:Day{:02}", day);
}

std::string RetentionPlayTime(Mode mode, int day) {
  return Ab(mode) ? fmt::format("AB:RetenionPlayTime:Day{}{:02}", ModeName(mode), day)
                  : fmt::format("RetenionPlayTime:Day{:02}", day);
}

std::string PlayTime(Mode mode, int record) {
  return Ab(mode) ? fmt::format("AB:PlayTime{}:{}", ModeName(mode), record) : fmt::format("PlayTime:{}", record);
}

std::string StepTime(Mode mode, int stageNo, int level) {
  return Ab(mode) ? fmt::format("AB:StepTime:Stage{}{:03}:Step{:02}", ModeName(mode), stageNo, level)
                  : fmt::format("StepTime:Stage{:03}:Step{:02}", stageNo, level);
}

std::string Upgrade(Mode mode, std::string_view upgrade, int stageNo, int level) {
  return Ab(mode) ? fmt::format("AB:Upgrade:{}:Stage{}{:03}:Step{:02}", upgrade, ModeName(mode), stageNo, level)
                  : fmt::format("Upgrade:{}:Stage{:03}:Step{:02}", upgrade, stageNo, level);
}

std::string RewardVideo(Mode mode, std::string_view placement, int stageNo, int level) {
  return Ab(mode) ? fmt::format("AB:RV:{}:Stage{}{:03}:Step{:02}", placement, ModeName(mode), stageNo, level)
                  : fmt::format("RV:{}:Stage{:03}:Step{:02}", placement, stageNo, level);
}

std::string Rating(Mode mode, int stars) {
  return Ab(mode) ? fmt::format("AB:Rating:{}:{}", ModeName(mode), stars) : fmt::format("Rating:{}", stars);
}

// The group digit is written for Default too, so the stage starts at the same position in each
// group. Stage 12 in group B gives "212", and stage 100 there gives "2100".
std::string ProgressionStage(Mode mode, int stageNo) { return fmt::format("{}{:02}", int(mode), stageNo); }

std::string ThreeDigits(int value) { return fmt::format("{:03}", value); }

}  // namespace analytics_events

}  // namespace game
