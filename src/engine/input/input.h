#pragma once
// Per-frame input state built from platform-neutral events, in the shape gameplay expects:
// a list of touches with phases, and keys held/pressed/released this frame. The mouse is
// finger 0.
#include <functional>
#include <vector>

#include "engine/input/input_event.h"

namespace eng {

struct Touch {
  int fingerId = 0;
  glm::vec2 position{0.0f};
  glm::vec2 deltaPosition{0.0f};
  TouchPhase phase = TouchPhase::Began;
};

class Input {
 public:
  void Feed(const InputEvent& e) {
    if (onFeed) onFeed(e);
    m_queue.push_back(e);
  }
  // Hears every event fed, whoever feeds it (the window, the autoplayer): how a session is
  // recorded.
  std::function<void(const InputEvent&)> onFeed;
  // Turns the events queued since the last frame into this frame's state.
  void BeginFrame();

  int touchCount() const { return int(m_touches.size()); }
  const Touch& GetTouch(int i) const { return m_touches.at(size_t(i)); }
  const std::vector<Touch>& touches() const { return m_touches; }

  bool GetKey(Key k) const;
  bool GetKeyDown(Key k) const;
  bool GetKeyUp(Key k) const;
  // WASD / arrow keys as a stick direction, each axis -1..1 (y is "up the screen").
  glm::vec2 KeyboardAxis() const;

  // Set by the UI layer: whether a screen point lies over an interactive UI element.
  std::function<bool(glm::vec2)> isOverUI;
  bool IsOverUI(glm::vec2 p) const { return isOverUI && isOverUI(p); }

  glm::vec2 screenSize{1280.0f, 720.0f};

 private:
  std::vector<InputEvent> m_queue;
  std::vector<Touch> m_touches;
  std::vector<Key> m_held, m_down, m_up;
};

}  // namespace eng
