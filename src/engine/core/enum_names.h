#pragma once
// Name <-> value tables for the enumerations the design tables name by text.
#include <optional>
#include <string_view>
#include <utility>

namespace eng {

template <class E>
struct EnumEntry {
  E value;
  std::string_view name;
};

// Exact, case-sensitive match; empty optional for any other text.
template <class E, size_t N>
constexpr std::optional<E> ParseEnum(const EnumEntry<E> (&table)[N], std::string_view name) {
  for (const auto& e : table)
    if (e.name == name) return e.value;
  return std::nullopt;
}

template <class E, size_t N>
constexpr std::string_view EnumName(const EnumEntry<E> (&table)[N], E value) {
  for (const auto& e : table)
    if (e.value == value) return e.name;
  return {};
}

}  // namespace eng
