#pragma once
// The page's canvas in the browser build. The page's style sheet sizes it to the whole
// viewport; the canvas's pixels follow that size times the device pixel ratio, so text stays
// sharp on a phone. Touches arrive here rather than through GLFW's port, which folds every
// finger into one mouse button: each finger keeps its own id, and taking the touch stops the
// browser from scrolling, zooming or inventing mouse clicks from it. The phone's back key
// (the page's history going back) arrives as Escape.
#ifdef __EMSCRIPTEN__
#include <array>
#include <vector>

#include <emscripten/html5.h>
#include <glm/vec2.hpp>

#include "engine/input/input_event.h"

struct GLFWwindow;

namespace render {

class BrowserCanvas {
 public:
  static constexpr int kMaxFingers = 10;

  void Attach();
  void Detach();
  // Resizes the canvas to its box on the page at the device pixel ratio; returns its size in
  // pixels, which is the framebuffer's.
  glm::ivec2 Fit(GLFWwindow* window);
  // Moves this frame's events into `out`; held fingers that did not move report Stationary.
  void TakeEvents(std::vector<eng::InputEvent>& out);
  // True while the page is hidden (another tab, the phone's home screen).
  bool Hidden() const { return m_hidden; }

  // Called from the page's script when the history goes back.
  void OnBack();

 private:
  static EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* event, void* self);
  static EM_BOOL OnVisibility(int type, const EmscriptenVisibilityChangeEvent* event, void* self);
  void Touch(int type, const EmscriptenTouchEvent& event);
  void CancelAll();
  void Push(int finger, eng::TouchPhase phase, glm::vec2 position);

  struct Finger {
    long id = -1;  // the browser's touch identifier; -1 for a free slot
    glm::vec2 position{0.0f};
    bool moved = false;
  };
  std::array<Finger, kMaxFingers> m_fingers{};
  std::vector<eng::InputEvent> m_events;
  glm::ivec2 m_size{0};
  double m_pixelsPerCss = 1.0;
  bool m_hidden = false;
  bool m_attached = false;
  bool m_escapeHeld = false;
};

}  // namespace render
#endif
