#pragma once
// Names of the analytics events. Dashboards read these names, so every format here is
// fixed: each design event has a plain form for the Default group and an "AB:" form for the
// other groups, which writes the group's name ("A" to "D") into the name.
#include <string>
#include <string_view>

#include "game/core/game_types.h"

namespace game {

namespace analytics_events {

// "Retention:Day03" / "AB:Retention:DayA03".
std::string Retention(Mode mode, int day);
// "RetenionPlayTime:Day03" / "AB:RetenionPlayTime:DayA03" (the dashboards' spelling).
std::string RetentionPlayTime(Mode mode, int day);
// "PlayTime:4" / "AB:PlayTimeA:4".
std::string PlayTime(Mode mode, int record);
// "StepTime:Stage007:Step05" / "AB:StepTime:StageB007:Step05".
std::string StepTime(Mode mode, int stageNo, int level);
// "Upgrade:PlayerSpeedUp:Stage002:Step05" / "AB:Upgrade:PlayerSpeedUp:StageA002:Step05".
std::string Upgrade(Mode mode, std::string_view upgrade, int stageNo, int level);
// "RV:VIPMoney:Stage002:Step05" / "AB:RV:VIPMoney:StageA002:Step05".
std::string RewardVideo(Mode mode, std::string_view placement, int stageNo, int level);
// "Rating:5" / "AB:Rating:A:5".
std::string Rating(Mode mode, int stars);

// First text of a progression event: the group as a number, then the two-digit stage
// ("207" for stage 7 in group B, "007" in Default).
std::string ProgressionStage(Mode mode, int stageNo);
// Second text of a progression event and the fields of "Start"/"Clear": three digits.
std::string ThreeDigits(int value);

}  // namespace analytics_events

}  // namespace game
