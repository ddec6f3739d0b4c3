#pragma once
// Platform-neutral input. The window backend, the headless autoplayer and tests all feed the
// game through these events, so every front door drives the same code.
#include <glm/vec2.hpp>

namespace eng {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// Keys the game reacts to; the window maps its own key codes onto these.
enum class Key { Unknown, Up, Down, Left, Right, W, A, S, D, Escape, Space, F1 };

struct InputEvent {
  enum class Type { Touch, KeyDown, KeyUp };
  Type type = Type::Touch;
  // Touch: finger id (0 for the mouse), phase and position in screen pixels, origin at the
  // bottom-left corner like the engine the game was designed for (y grows upwards).
  int finger = 0;
  TouchPhase phase = TouchPhase::Began;
  glm::vec2 position{0.0f};
  Key key = Key::Unknown;
};

}  // namespace eng
