#pragma once
#include <cstdint>
#include <stdexcept>
#include <string>

namespace game {

// A/B test group of the player, fixed at the first start.
enum class Mode : int32_t { Default = 0, A = 1, B = 2, C = 3, D = 4 };
inline const char* ModeName(Mode m) {
  switch (m) {
    case Mode::A: return "A";
    case Mode::B: return "B";
    case Mode::C: return "C";
    case Mode::D: return "D";
    default: return "Default";
  }
}

// Phase of the game; selects the UI root.
enum class GameStep : int32_t { Loading = 0, InGame = 1 };

// A fault that stops the game with a clear message (a broken design table, a stage template
// that does not build). The app prints it and exits; nothing saved is touched.
class FatalError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace game
