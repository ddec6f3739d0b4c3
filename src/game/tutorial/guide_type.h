/*
 * Ties each guide step kind to a fixed number and to the text that names it, and converts between
 * kind and text. Both conversions go through the one name table, while AddGuideStep switches on
 * the enum itself to pick a component class, so the enum, the table and that switch have to be
 * kept in step by hand.
 */
#pragma once
// Kind of a tutorial guide step.
#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/core/enum_names.h"

namespace game {

// Values are written out so that a kind inserted in the middle does not renumber those after it. A
// new kind also needs a case in AddGuideStep, whose default branch returns null.
enum class GuideType : int32_t {
  T_CameraMove = 0,
  T_Wait = 1,
  T_GuideArrow_Seat = 2,
  T_GuideArrow_Seat_Counter = 3,
  T_GuideArrow_StackPull = 4,
  T_GuideArrow_StackPull_Fishing = 5,
  T_GuideArrow_StackPullSushibar = 6,
  T_GuideArrow_StackPush = 7,
  T_GuideArrow_PayToOpen = 8,
  T_StackCheck = 9,
  T_CookComplete = 10,
  T_OpenSushibar = 11,
  T_OpenTravel = 12,
  T_CameraMoveEnterNpc = 13,
  T_CameraMoveExitNpc = 14,
  T_OpenPort = 15,
  T_PortFreeEnd = 16,
  T_AdsOn = 17,
  T_Review = 18,
};

// The strings are separate from the enumerators: renaming an enumerator leaves the accepted text
// as it was.
inline constexpr eng::EnumEntry<GuideType> kGuideTypeNames[] = {
    {GuideType::T_CameraMove, "T_CameraMove"},
    {GuideType::T_Wait, "T_Wait"},
    {GuideType::T_GuideArrow_Seat, "T_GuideArrow_Seat"},
    {GuideType::T_GuideArrow_Seat_Counter, "T_GuideArrow_Seat_Counter"},
    {GuideType::T_GuideArrow_StackPull, "T_GuideArrow_StackPull"},
    {GuideType::T_GuideArrow_StackPull_Fishing, "T_GuideArrow_StackPull_Fishing"},
    {GuideType::T_GuideArrow_StackPullSushibar, "T_GuideArrow_StackPullSushibar"},
    {GuideType::T_GuideArrow_StackPush, "T_GuideArrow_StackPush"},
    {GuideType::T_GuideArrow_PayToOpen, "T_GuideArrow_PayToOpen"},
    {GuideType::T_StackCheck, "T_StackCheck"},
    {GuideType::T_CookComplete, "T_CookComplete"},
    {GuideType::T_OpenSushibar, "T_OpenSushibar"},
    {GuideType::T_OpenTravel, "T_OpenTravel"},
    {GuideType::T_CameraMoveEnterNpc, "T_CameraMoveEnterNpc"},
    {GuideType::T_CameraMoveExitNpc, "T_CameraMoveExitNpc"},
    {GuideType::T_OpenPort, "T_OpenPort"},
    {GuideType::T_PortFreeEnd, "T_PortFreeEnd"},
    {GuideType::T_AdsOn, "T_AdsOn"},
    {GuideType::T_Review, "T_Review"},
};

// The result is optional, so a caller has to handle a name that matches no row.
inline std::optional<GuideType> ParseGuideType(std::string_view name) {
  return eng::ParseEnum(kGuideTypeNames, name);
}
inline std::string_view ToString(GuideType t) { return eng::EnumName(kGuideTypeNames, t); }

}  // namespace game
