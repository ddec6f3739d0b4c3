/*
 * Scans text once, byte by byte, before any parsing, keeping only a depth counter and string state
 * instead of recursing. Size is checked first, so oversized text is never scanned.
 */
#include "engine/io/json_limits.h"

#include <fmt/format.h>

namespace eng::json {

void CheckLimits(std::string_view text, const Limits& limits) {
  if (text.size() > limits.maxBytes)
    throw JsonError(fmt::format("{} bytes, more than the {} a file of this kind may hold",
                                text.size(), limits.maxBytes));
  int depth = 0;
  bool inString = false;
  bool escaped = false;
  std::size_t line = 1;
  std::size_t lineStart = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\n') {
      ++line;
      lineStart = i + 1;
    }
    if (inString) {
      // The byte after a backslash is skipped, so in "a\"[" the inner quote does not end the
      // string and the bracket is not counted.
      if (escaped)
        escaped = false;
      else if (c == '\\')
        escaped = true;
      else if (c == '"')
        inString = false;
      continue;
    }
    switch (c) {
      case '"': inString = true; break;
      case '[':
      case '{':
        if (++depth > limits.maxDepth)
          throw JsonError(fmt::format("nested deeper than {} levels at line {}, column {}",
                                      limits.maxDepth, line, i - lineStart + 1));
        break;
      case ']':
      case '}':
        // Stray closers never take the depth below zero, which would allow extra nesting later.
        if (depth > 0) --depth;
        break;
      default: break;
    }
  }
}

}  // namespace eng::json
