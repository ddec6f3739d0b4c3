/*
 * Gives each kind of carried item a fixed number, converts between kinds and their text names, and
 * sorts kinds into groups by number alone. Parsing and printing share one name table, so a name
 * written for a listed kind can be read back. The group tests each take a single kind, which lets
 * a pile pass them directly as predicates when it searches its items.
 */
#pragma once
// Kind of a carried item.
#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/core/enum_names.h"

namespace game {

// The numbers matter beyond this enum: the group tests compare them, saved lists hold them as
// plain integers, and Stack::GetFishType returns one as an int, with -1 for no match. A new kind
// needs a free number in the right range; 11, for example, would count as both a catch and an
// ingredient.
enum class PickupObjectType : int32_t {
  None = -1,
  Fish01 = 0, Fish02 = 1, Fish03 = 2, Fish04 = 3, Fish05 = 4, Fish06 = 5, Fish07 = 6, Fish08 = 7,
  Lobster = 8, Conch = 9, CowMeat = 10,
  Radish = 30, Branch = 31,
  Sushi01 = 50, Sushi02 = 51, Sushi03 = 52, Sushi04 = 53, Sushi05 = 54, Sushi06 = 55, Sushi07 = 56,
  Sushi08 = 57, Eggplant = 58, Redradish = 59, Tunadish = 60, SteamedLobster = 61, BakedConch = 62,
  BakedMeat = 63,
  // These lie above 999, so all four group tests are false for them. Stack finds Tuna and Dish by
  // comparing the kind itself.
  Dish = 1000, Money = 1001, Fish = 1002, Farm = 1003, Tuna = 1004,
};

// Each kind needs an entry here, because both conversions below look only in this table.
inline constexpr eng::EnumEntry<PickupObjectType> kPickupObjectTypeNames[] = {
    {PickupObjectType::None, "None"},         {PickupObjectType::Fish01, "Fish01"},
    {PickupObjectType::Fish02, "Fish02"},     {PickupObjectType::Fish03, "Fish03"},
    {PickupObjectType::Fish04, "Fish04"},     {PickupObjectType::Fish05, "Fish05"},
    {PickupObjectType::Fish06, "Fish06"},     {PickupObjectType::Fish07, "Fish07"},
    {PickupObjectType::Fish08, "Fish08"},     {PickupObjectType::Lobster, "Lobster"},
    {PickupObjectType::Conch, "Conch"},       {PickupObjectType::CowMeat, "CowMeat"},
    {PickupObjectType::Radish, "Radish"},     {PickupObjectType::Branch, "Branch"},
    {PickupObjectType::Sushi01, "Sushi01"},   {PickupObjectType::Sushi02, "Sushi02"},
    {PickupObjectType::Sushi03, "Sushi03"},   {PickupObjectType::Sushi04, "Sushi04"},
    {PickupObjectType::Sushi05, "Sushi05"},   {PickupObjectType::Sushi06, "Sushi06"},
    {PickupObjectType::Sushi07, "Sushi07"},   {PickupObjectType::Sushi08, "Sushi08"},
    {PickupObjectType::Eggplant, "Eggplant"}, {PickupObjectType::Redradish, "Redradish"},
    {PickupObjectType::Tunadish, "Tunadish"}, {PickupObjectType::SteamedLobster, "SteamedLobster"},
    {PickupObjectType::BakedConch, "BakedConch"}, {PickupObjectType::BakedMeat, "BakedMeat"},
    {PickupObjectType::Dish, "Dish"},         {PickupObjectType::Money, "Money"},
    {PickupObjectType::Fish, "Fish"},         {PickupObjectType::Farm, "Farm"},
    {PickupObjectType::Tuna, "Tuna"},
};

inline std::optional<PickupObjectType> ParsePickupObjectType(std::string_view name) {
  return eng::ParseEnum(kPickupObjectTypeNames, name);
}
inline std::string_view ToString(PickupObjectType t) { return eng::EnumName(kPickupObjectTypeNames, t); }

// Value ranges: 0-29 catches, 30-49 farm produce, 0-49 ingredients, 50-999 dishes.
inline constexpr bool IsCatch(PickupObjectType t) { return int(t) >= 0 && int(t) <= 29; }
inline constexpr bool IsFarmProduce(PickupObjectType t) { return int(t) >= 30 && int(t) <= 49; }
// Covers catches and farm produce together: Radish (30) passes here and in IsFarmProduce, but not
// in IsCatch.
inline constexpr bool IsIngredient(PickupObjectType t) { return int(t) >= 0 && int(t) <= 49; }
// Dish is 1000 and so fails this test, while BakedMeat (63) passes.
inline constexpr bool IsDishFood(PickupObjectType t) { return int(t) >= 50 && int(t) <= 999; }

}  // namespace game
