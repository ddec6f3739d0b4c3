#pragma once
// The unqualified name of a class, read from the compiler at compile time, so that a
// component's template name and its class name are one spelling.
#include <string_view>

namespace eng {

namespace detail {
template <class T>
constexpr std::string_view RawTypeName() {
  return __PRETTY_FUNCTION__;
}

constexpr std::string_view UnqualifiedTypeName(std::string_view pretty) {
  // GCC writes "... [with T = ns::Name; ...]", Clang "... [T = ns::Name]".
  const size_t start = pretty.find("T = ");
  if (start == std::string_view::npos) return {};
  std::string_view name = pretty.substr(start + 4);
  name = name.substr(0, name.find_first_of(";]"));
  const size_t scope = name.rfind("::");
  return scope == std::string_view::npos ? name : name.substr(scope + 2);
}
}  // namespace detail

template <class T>
constexpr std::string_view TypeName() {
  constexpr std::string_view name = detail::UnqualifiedTypeName(detail::RawTypeName<T>());
  static_assert(!name.empty(), "the compiler's function signature format is not understood");
  return name;
}

}  // namespace eng
