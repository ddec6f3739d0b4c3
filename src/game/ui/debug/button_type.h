#pragma once
// The developer panel's buttons, by their index in the panel's button array. The gaps (6, 7,
// 11) are buttons the panel no longer has; the numbers stay so old layouts keep their slots.
#include <cstdint>
#include <string_view>

#include "engine/core/enum_names.h"

namespace game {

enum class ButtonType : int32_t {
  close = 0,
  uiOnOff = 1,
  money = 2,
  fps = 3,
  ads = 4,
  Mediation = 5,
  ABTest = 8,
  NextStep = 9,
  TimeScale = 10,
  Camera = 12,
  Light = 13,
  DebugOnOff = 14,
  DebugOn = 15,
  DebugLog = 16,
  ErrorLog = 17,
  DebugExit = 18,
  time = 19,
};

inline constexpr int kButtonTypeSlots = 20;

inline constexpr eng::EnumEntry<ButtonType> kButtonTypeNames[] = {
    {ButtonType::close, "close"},         {ButtonType::uiOnOff, "uiOnOff"},
    {ButtonType::money, "money"},         {ButtonType::fps, "fps"},
    {ButtonType::ads, "ads"},             {ButtonType::Mediation, "Mediation"},
    {ButtonType::ABTest, "ABTest"},       {ButtonType::NextStep, "NextStep"},
    {ButtonType::TimeScale, "TimeScale"}, {ButtonType::Camera, "Camera"},
    {ButtonType::Light, "Light"},         {ButtonType::DebugOnOff, "DebugOnOff"},
    {ButtonType::DebugOn, "DebugOn"},     {ButtonType::DebugLog, "DebugLog"},
    {ButtonType::ErrorLog, "ErrorLog"},   {ButtonType::DebugExit, "DebugExit"},
    {ButtonType::time, "time"},
};
inline std::string_view ToString(ButtonType t) { return eng::EnumName(kButtonTypeNames, t); }

}  // namespace game
