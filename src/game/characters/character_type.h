#pragma once
// What a character is dressed as: the index of its outfit in CharacterManager, and the kind
// of a hired worker (the key of the worker pools and of the saved worker lists).
#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/core/enum_names.h"

namespace game {

enum class CharacterType : int32_t { Normal = 0, Fishing = 1, Cooking = 2, Counter = 3, Serving = 4 };

inline constexpr int32_t kCharacterTypeCount = 5;

inline constexpr eng::EnumEntry<CharacterType> kCharacterTypeNames[] = {
    {CharacterType::Normal, "Normal"},   {CharacterType::Fishing, "Fishing"}, {CharacterType::Cooking, "Cooking"},
    {CharacterType::Counter, "Counter"}, {CharacterType::Serving, "Serving"},
};

inline std::optional<CharacterType> ParseCharacterType(std::string_view name) {
  return eng::ParseEnum(kCharacterTypeNames, name);
}
inline std::string_view ToString(CharacterType t) { return eng::EnumName(kCharacterTypeNames, t); }

}  // namespace game
