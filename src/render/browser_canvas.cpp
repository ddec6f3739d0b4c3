#ifdef __EMSCRIPTEN__
#include "render/browser_canvas.h"

#include <cmath>

#include <emscripten/emscripten.h>
#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>

namespace render {
namespace {

constexpr const char* kCanvas = "#canvas";

// The page's script reaches the canvas through this when the history goes back; there is one
// canvas on the page.
BrowserCanvas*& Attached() {
  static BrowserCanvas* canvas = nullptr;
  return canvas;
}

}  // namespace

void BrowserCanvas::Attach() {
  if (m_attached) return;
  m_attached = true;
  Attached() = this;
  emscripten_set_touchstart_callback(kCanvas, this, true, OnTouch);
  emscripten_set_touchmove_callback(kCanvas, this, true, OnTouch);
  emscripten_set_touchend_callback(kCanvas, this, true, OnTouch);
  emscripten_set_touchcancel_callback(kCanvas, this, true, OnTouch);
  emscripten_set_visibilitychange_callback(this, true, OnVisibility);
  EM_ASM({
    // GLFW's port turns every touch into the left mouse button as well; the fingers come
    // through our own listeners, so its copies would press a second time.
    var canvas = Module["canvas"];
    if (typeof GLFW !== "undefined" && canvas) {
      canvas.removeEventListener("touchstart", GLFW.onMouseButtonDown, true);
      canvas.removeEventListener("touchmove", GLFW.onMousemove, true);
      canvas.removeEventListener("touchend", GLFW.onMouseButtonUp, true);
      canvas.removeEventListener("touchcancel", GLFW.onMouseButtonUp, true);
    }
    // One entry of our own on the history, so that the back key stays on the page and comes
    // to the game as Escape instead of leaving it.
    if (!Module["shBackHooked"]) {
      Module["shBackHooked"] = true;
      history.pushState({ sushiHarbor: true }, document.title);
      window.addEventListener("popstate", function() {
        history.pushState({ sushiHarbor: true }, document.title);
        Module["_sh_browser_back"]();
      });
    }
  });
}

void BrowserCanvas::Detach() {
  if (!m_attached) return;
  emscripten_set_touchstart_callback(kCanvas, nullptr, true, nullptr);
  emscripten_set_touchmove_callback(kCanvas, nullptr, true, nullptr);
  emscripten_set_touchend_callback(kCanvas, nullptr, true, nullptr);
  emscripten_set_touchcancel_callback(kCanvas, nullptr, true, nullptr);
  emscripten_set_visibilitychange_callback(nullptr, true, nullptr);
  if (Attached() == this) Attached() = nullptr;
  m_attached = false;
}

glm::ivec2 BrowserCanvas::Fit(GLFWwindow* window) {
  double cssWidth = 0.0, cssHeight = 0.0;
  emscripten_get_element_css_size(kCanvas, &cssWidth, &cssHeight);
  const double ratio = emscripten_get_device_pixel_ratio();
  glm::ivec2 wanted(std::max(1, int(std::lround(cssWidth * ratio))),
                    std::max(1, int(std::lround(cssHeight * ratio))));
  glm::ivec2 current(0);
  glfwGetFramebufferSize(window, &current.x, &current.y);
  // GLFW's port keeps the window's size and the canvas's pixels as one; setting it through
  // GLFW keeps its cursor positions in the same canvas pixels as the touches.
  if (current != wanted) glfwSetWindowSize(window, wanted.x, wanted.y);
  m_size = wanted;
  m_pixelsPerCss = cssWidth > 0.0 ? double(wanted.x) / cssWidth : ratio;
  return wanted;
}

void BrowserCanvas::TakeEvents(std::vector<eng::InputEvent>& out) {
  for (Finger& f : m_fingers) {
    if (f.id >= 0 && !f.moved) Push(int(&f - m_fingers.data()), eng::TouchPhase::Stationary, f.position);
    f.moved = false;
  }
  // The back key's Escape is held for one frame, so a game that asks "pressed this frame"
  // sees it whatever order the frame reads its input in.
  if (m_escapeHeld) {
    eng::InputEvent up;
    up.type = eng::InputEvent::Type::KeyUp;
    up.key = eng::Key::Escape;
    m_events.push_back(up);
    m_escapeHeld = false;
  }
  out.insert(out.end(), m_events.begin(), m_events.end());
  m_events.clear();
}

void BrowserCanvas::OnBack() {
  if (m_escapeHeld) return;
  eng::InputEvent down;
  down.type = eng::InputEvent::Type::KeyDown;
  down.key = eng::Key::Escape;
  m_events.push_back(down);
  m_escapeHeld = true;
}

EM_BOOL BrowserCanvas::OnTouch(int type, const EmscriptenTouchEvent* event, void* self) {
  static_cast<BrowserCanvas*>(self)->Touch(type, *event);
  return EM_TRUE;  // taken: no scrolling, zooming or made-up mouse clicks
}

EM_BOOL BrowserCanvas::OnVisibility(int, const EmscriptenVisibilityChangeEvent* event, void* self) {
  auto* canvas = static_cast<BrowserCanvas*>(self);
  canvas->m_hidden = event->hidden != 0;
  // A finger on the glass when the page goes away never sees its release.
  if (canvas->m_hidden) canvas->CancelAll();
  return EM_FALSE;
}

void BrowserCanvas::Touch(int type, const EmscriptenTouchEvent& event) {
  for (int i = 0; i < event.numTouches; ++i) {
    const EmscriptenTouchPoint& t = event.touches[i];
    if (!t.isChanged) continue;
    // Target coordinates are CSS pixels from the canvas's top-left corner; the game wants
    // canvas pixels from the bottom-left.
    glm::vec2 at(float(double(t.targetX) * m_pixelsPerCss),
                 float(double(m_size.y) - double(t.targetY) * m_pixelsPerCss));
    int slot = -1;
    for (int s = 0; s < kMaxFingers; ++s)
      if (m_fingers[s].id == t.identifier) slot = s;
    if (type == EMSCRIPTEN_EVENT_TOUCHSTART) {
      if (slot >= 0) continue;
      for (int s = 0; s < kMaxFingers && slot < 0; ++s)
        if (m_fingers[s].id < 0) slot = s;
      if (slot < 0) continue;  // more fingers than anyone plays with
      m_fingers[slot] = {t.identifier, at, true};
      Push(slot, eng::TouchPhase::Began, at);
    } else if (slot >= 0 && type == EMSCRIPTEN_EVENT_TOUCHMOVE) {
      m_fingers[slot].position = at;
      m_fingers[slot].moved = true;
      Push(slot, eng::TouchPhase::Moved, at);
    } else if (slot >= 0) {
      Push(slot, type == EMSCRIPTEN_EVENT_TOUCHEND ? eng::TouchPhase::Ended : eng::TouchPhase::Canceled, at);
      m_fingers[slot] = Finger{};
    }
  }
}

void BrowserCanvas::CancelAll() {
  for (int s = 0; s < kMaxFingers; ++s) {
    if (m_fingers[s].id < 0) continue;
    Push(s, eng::TouchPhase::Canceled, m_fingers[s].position);
    m_fingers[s] = Finger{};
  }
}

void BrowserCanvas::Push(int finger, eng::TouchPhase phase, glm::vec2 position) {
  eng::InputEvent event;
  event.type = eng::InputEvent::Type::Touch;
  event.finger = finger;
  event.phase = phase;
  event.position = position;
  m_events.push_back(event);
}

}  // namespace render

extern "C" EMSCRIPTEN_KEEPALIVE void sh_browser_back() {
  if (render::BrowserCanvas* canvas = render::Attached()) canvas->OnBack();
}
#endif
