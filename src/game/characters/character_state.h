#pragma once
// What a character is doing, and the places on its body that hold things.
//
// A CharacterState goes to the animator unchanged as the integer "State", so the authored
// animator states carry these numbers. Idle and Move are the two free states in which a
// character may walk and shows its pile; the worker seats set Fishing, Cook, Daze and
// Counter; Seat is a seated customer.
#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/core/enum_names.h"

namespace game {

enum class CharacterState : int32_t { Idle = 0, Move = 1, Fishing = 2, Cook = 3, Daze = 4, Seat = 5, Counter = 6 };

inline constexpr eng::EnumEntry<CharacterState> kCharacterStateNames[] = {
    {CharacterState::Idle, "Idle"}, {CharacterState::Move, "Move"}, {CharacterState::Fishing, "Fishing"},
    {CharacterState::Cook, "Cook"}, {CharacterState::Daze, "Daze"}, {CharacterState::Seat, "Seat"},
    {CharacterState::Counter, "Counter"},
};

inline std::optional<CharacterState> ParseCharacterState(std::string_view name) {
  return eng::ParseEnum(kCharacterStateNames, name);
}
inline std::string_view ToString(CharacterState s) { return eng::EnumName(kCharacterStateNames, s); }

// The free states: walking is allowed and the carried pile shows.
inline constexpr bool IsFreeState(CharacterState s) { return s == CharacterState::Idle || s == CharacterState::Move; }

enum class BodyPart : int32_t { None = -1, LeftWrist = 0, RightWrist = 1, Head = 2 };

}  // namespace game
