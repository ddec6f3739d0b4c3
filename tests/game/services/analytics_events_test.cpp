/*
 * Builds event names with the analytics_events helpers and compares them with the exact text
 * expected. The plain form belongs to Mode::Default; the other modes add an "AB:" prefix and the
 * group's letter. The progression stage is the exception: its group shows as the leading digit,
 * without a prefix.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/services/analytics_events.h"

using namespace game;

namespace ev = game::analytics_events;

namespace {

struct NameCase {
  std::string built;
  const char* expected;
};

TEST(AnalyticsEventNames, EveryFormInPlainAndABForm) {
  // Padding is a minimum width, not a cut: day 3 becomes 03 while 100 stays 100, and stage 7
  // becomes 007. PlayTime and Rating numbers are not padded. Stage 12 in group D gives 412.
  const std::vector<NameCase> cases = {
      {ev::Retention(Mode::Default, 0), "Retention:Day00"},
      {ev::Retention(Mode::Default, 12), "Retention:Day12"},
      {ev::Retention(Mode::A, 3), "AB:Retention:DayA03"},
      {ev::Retention(Mode::D, 100), "AB:Retention:DayD100"},
      {ev::RetentionPlayTime(Mode::Default, 2), "RetenionPlayTime:Day02"},
      {ev::RetentionPlayTime(Mode::C, 2), "AB:RetenionPlayTime:DayC02"},
      {ev::PlayTime(Mode::Default, 4), "PlayTime:4"},
      {ev::PlayTime(Mode::B, 16), "AB:PlayTimeB:16"},
      {ev::StepTime(Mode::Default, 7, 5), "StepTime:Stage007:Step05"},
      {ev::StepTime(Mode::B, 7, 5), "AB:StepTime:StageB007:Step05"},
      {ev::StepTime(Mode::Default, 12, 123), "StepTime:Stage012:Step123"},
      {ev::Upgrade(Mode::Default, "PlayerSpeedUp", 2, 5), "Upgrade:PlayerSpeedUp:Stage002:Step05"},
      {ev::Upgrade(Mode::A, "PlayerSpeedUp", 2, 5), "AB:Upgrade:PlayerSpeedUp:StageA002:Step05"},
      {ev::RewardVideo(Mode::Default, "VIPMoney", 1, 3), "RV:VIPMoney:Stage001:Step03"},
      {ev::RewardVideo(Mode::C, "TunaGet", 10, 11), "AB:RV:TunaGet:StageC010:Step11"},
      {ev::Rating(Mode::Default, 5), "Rating:5"},
      {ev::Rating(Mode::A, 4), "AB:Rating:A:4"},
      {ev::ProgressionStage(Mode::Default, 7), "007"},
      {ev::ProgressionStage(Mode::B, 7), "207"},
      {ev::ProgressionStage(Mode::D, 12), "412"},
      {ev::ThreeDigits(1), "001"},
      {ev::ThreeDigits(42), "042"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.built, c.expected);
}

}  // namespace
