#pragma once
// Where a customer is in his visit. The animation state (CharacterState) is separate: a
// customer in Visit may stand (Idle) in the queue or walk (Move) to his place in it.
#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/core/enum_names.h"

namespace game {

enum class CustomerState : int32_t { Visit = 0, Eat = 1, Pay = 2, Leave = 3, Buffet = 4 };

inline constexpr eng::EnumEntry<CustomerState> kCustomerStateNames[] = {
    {CustomerState::Visit, "Visit"}, {CustomerState::Eat, "Eat"},       {CustomerState::Pay, "Pay"},
    {CustomerState::Leave, "Leave"}, {CustomerState::Buffet, "Buffet"},
};

inline std::optional<CustomerState> ParseCustomerState(std::string_view name) {
  return eng::ParseEnum(kCustomerStateNames, name);
}
inline std::string_view ToString(CustomerState s) { return eng::EnumName(kCustomerStateNames, s); }

}  // namespace game
