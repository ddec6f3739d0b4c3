/*
 * Gives each upgrade kind a fixed integer and one table of spellings, which both the parser and
 * the printer read, so the two directions can't drift apart.
 */
#pragma once
// Which upgrade a hiring post or zone sells; every level starts at 1.
#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/core/enum_names.h"

namespace game {

enum class WorkerUpgradeType : int32_t {
  // Zero is a real upgrade, Hire, so a zero-filled value doesn't mean "nothing"; that is -1.
  None = -1,
  Hire = 0,
  FishingSpeedUp = 1,
  FishingStorageUp = 2,
  CookSpeedUp = 3,
  CookStorageUp = 4,
  ServingSpeedUp = 5,
  ServingCarryUp = 6,
  PlayerSpeedUp = 7,
  PlayerCarryUp = 8,
};

// A new enumerator needs its own row here, or neither lookup has an entry for it.
inline constexpr eng::EnumEntry<WorkerUpgradeType> kWorkerUpgradeTypeNames[] = {
    {WorkerUpgradeType::None, "None"},
    {WorkerUpgradeType::Hire, "Hire"},
    {WorkerUpgradeType::FishingSpeedUp, "FishingSpeedUp"},
    {WorkerUpgradeType::FishingStorageUp, "FishingStorageUp"},
    {WorkerUpgradeType::CookSpeedUp, "CookSpeedUp"},
    {WorkerUpgradeType::CookStorageUp, "CookStorageUp"},
    {WorkerUpgradeType::ServingSpeedUp, "ServingSpeedUp"},
    {WorkerUpgradeType::ServingCarryUp, "ServingCarryUp"},
    {WorkerUpgradeType::PlayerSpeedUp, "PlayerSpeedUp"},
    {WorkerUpgradeType::PlayerCarryUp, "PlayerCarryUp"},
};

// The optional keeps an unknown name apart from "None", which is a valid row.
inline std::optional<WorkerUpgradeType> ParseWorkerUpgradeType(std::string_view name) {
  return eng::ParseEnum(kWorkerUpgradeTypeNames, name);
}
inline std::string_view ToString(WorkerUpgradeType t) { return eng::EnumName(kWorkerUpgradeTypeNames, t); }

}  // namespace game
