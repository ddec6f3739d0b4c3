#pragma once
// JSON read from outside the program (the data directory, an import file, a template) is
// bounded before it is parsed: nesting deep enough to exhaust the stack in a recursive walk,
// copy or dump of the value, or a file large enough to exhaust memory, is refused with a
// message saying which limit and where. Messages about a value never print it whole.
#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace eng::json {

struct Limits {
  std::size_t maxBytes = std::size_t{16} << 20;
  int maxDepth = 64;
};

// Thrown for text over a limit and for text that is not JSON; what() reads on its own
// ("nested deeper than 64 levels at line 1, column 65").
class JsonError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Throws JsonError when `text` is larger or nests deeper than `limits` allow. Works without
// recursion, so any input is safe to hand it.
void CheckLimits(std::string_view text, const Limits& limits = {});

template <class J = nlohmann::json>
J Parse(std::string_view text, const Limits& limits = {}) {
  CheckLimits(text, limits);
  try {
    return J::parse(text);
  } catch (const nlohmann::json::exception& e) {
    // nlohmann's parse messages quote at most the last token read, so they stay short.
    throw JsonError(std::string("not valid JSON: ") + e.what());
  }
}

// "1.5", "\"abc...\" (text)", "a list of 3 items", "an object of 2 members": a short,
// bounded description of a value for messages; never walks into nested values.
template <class J>
std::string Describe(const J& v, std::size_t maxChars = 40) {
  if (v.is_array()) return "a list of " + std::to_string(v.size()) + " items";
  if (v.is_object()) return "an object of " + std::to_string(v.size()) + " members";
  if (v.is_string()) {
    const auto& s = v.template get_ref<const std::string&>();
    std::string cut = s.size() > maxChars ? s.substr(0, maxChars) : s;
    std::string shown = J(cut).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    if (s.size() > maxChars) shown.insert(shown.size() - 1, "...");
    return shown + " (text)";
  }
  return v.dump();
}

}  // namespace eng::json
