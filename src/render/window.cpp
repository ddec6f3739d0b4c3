/*
 * Opens and closes a GLFW window with its GL context and turns GLFW's callbacks into engine input
 * events. The callbacks find their Window through GLFW's user pointer and append to m_events;
 * PollEvents hands that queue over and compares size and pause state with the previous call to
 * report changes. A process-wide count of open windows decides when GLFW is initialised and
 * terminated. With no window open, PollEvents sets closeRequested, so a loop that heeds it ends.
 */
#include "render/window.h"

#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>

#include "render/gl.h"

namespace render {
namespace {

// GLFW reports failures through a callback; keep the latest text so Open can return it.
std::string& LastGlfwError() {
  static std::string text;
  return text;
}

void OnGlfwError(int code, const char* description) {
  LastGlfwError() = description != nullptr ? description : ("GLFW error " + std::to_string(code));
}

// GLFW is initialised once per process and torn down with the last window.
int& OpenWindows() {
  static int count = 0;
  return count;
}

eng::Key MapKey(int key) {
  switch (key) {
    case GLFW_KEY_W: return eng::Key::W;
    case GLFW_KEY_A: return eng::Key::A;
    case GLFW_KEY_S: return eng::Key::S;
    case GLFW_KEY_D: return eng::Key::D;
    case GLFW_KEY_UP: return eng::Key::Up;
    case GLFW_KEY_DOWN: return eng::Key::Down;
    case GLFW_KEY_LEFT: return eng::Key::Left;
    case GLFW_KEY_RIGHT: return eng::Key::Right;
    case GLFW_KEY_ESCAPE: return eng::Key::Escape;
    case GLFW_KEY_SPACE: return eng::Key::Space;
    case GLFW_KEY_F1: return eng::Key::F1;
    default: return eng::Key::Unknown;
  }
}

Window* Self(GLFWwindow* window) { return static_cast<Window*>(glfwGetWindowUserPointer(window)); }

}  // namespace

Window::Window() = default;

Window::~Window() { Close(); }

std::string Window::Open(const std::string& title, int width, int height, bool hidden,
                         int msaaSamples) {
  if (m_window != nullptr) return "the window is already open";
  glfwSetErrorCallback(OnGlfwError);
  // Forget any earlier failure, so the reason returned below belongs to this attempt.
  LastGlfwError().clear();
  if (OpenWindows() == 0 && glfwInit() != GLFW_TRUE) {
    std::string reason = LastGlfwError().empty() ? "unknown reason" : LastGlfwError();
    return "cannot open a window: " + reason;
  }
  // Hints persist between window creations, so start from the defaults rather than from what a
  // previous Open set.
  glfwDefaultWindowHints();
#ifdef __EMSCRIPTEN__
  // Major version 3 is what makes the port ask the canvas for WebGL2 (OpenGL ES 3.0).
  glfwWindowHint(GLFW_CLIENT_API, GLFW_OPENGL_ES_API);
  glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
  glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 0);
#else
  glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
  glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 3);
  glfwWindowHint(GLFW_OPENGL_PROFILE, GLFW_OPENGL_CORE_PROFILE);
  glfwWindowHint(GLFW_OPENGL_FORWARD_COMPAT, GLFW_TRUE);
#endif
  glfwWindowHint(GLFW_VISIBLE, hidden ? GLFW_FALSE : GLFW_TRUE);
  glfwWindowHint(GLFW_SAMPLES, msaaSamples);
#ifdef __EMSCRIPTEN__
  // An opaque canvas: the browser need not blend it over the page on every frame.
  glfwWindowHint(GLFW_ALPHA_BITS, 0);
#else
  glfwWindowHint(GLFW_ALPHA_BITS, 8);
#endif
  glfwWindowHint(GLFW_DEPTH_BITS, 24);
  m_window = glfwCreateWindow(width, height, title.c_str(), nullptr, nullptr);
  if (m_window == nullptr) {
    std::string reason = LastGlfwError().empty() ? "unknown reason" : LastGlfwError();
    // This window is not counted yet, so a count of zero means no other window needs GLFW and the
    // initialisation above can be undone. With another window open, terminating would destroy that
    // one too.
    if (OpenWindows() == 0) glfwTerminate();
    return "cannot create a window with an OpenGL 3.3 core context: " + reason;
  }
  ++OpenWindows();
  glfwMakeContextCurrent(m_window);
  // Set before the callbacks are registered, because each of them reaches its Window through this
  // pointer.
  glfwSetWindowUserPointer(m_window, this);
  glfwSetKeyCallback(m_window, OnKey);
  glfwSetMouseButtonCallback(m_window, OnMouseButton);
  glfwSetCursorPosCallback(m_window, OnCursor);
  glfwSetWindowFocusCallback(m_window, OnFocus);
  glfwSetWindowIconifyCallback(m_window, OnIconify);
  // The swap interval applies to the current context, so this has to follow
  // glfwMakeContextCurrent.
  glfwSwapInterval(1);
  // Without a window manager (a virtual display) no focus event ever arrives, so the window
  // starts out as focused rather than leaving the game paused forever.
  m_focused = true;
  m_iconified = false;
  m_lastPaused = false;
#ifdef __EMSCRIPTEN__
  m_canvas.Attach();
  m_canvas.Fit(m_window);
#endif
  // The opening size is the baseline, so the first PollEvents reports a resize only if the size
  // has changed since.
  m_lastFramebuffer = FramebufferSize();
  return {};
}

void Window::Close() {
  if (m_window == nullptr) return;
#ifdef __EMSCRIPTEN__
  m_canvas.Detach();
#endif
  glfwDestroyWindow(m_window);
  // Clearing the handle makes a second Close, such as the destructor's after an explicit one,
  // return early instead of lowering the count twice.
  m_window = nullptr;
  if (--OpenWindows() == 0) glfwTerminate();
}

glm::ivec2 Window::FramebufferSize() const {
  glm::ivec2 size(0);
  if (m_window != nullptr) glfwGetFramebufferSize(m_window, &size.x, &size.y);
  return size;
}

void Window::Resize(int width, int height) {
#ifndef __EMSCRIPTEN__
  if (m_window != nullptr) glfwSetWindowSize(m_window, width, height);
#else
  (void)width;
  (void)height;
#endif
}

std::string Window::GlVersion() const {
  const GLubyte* version = m_window != nullptr ? glGetString(GL_VERSION) : nullptr;
  const GLubyte* renderer = m_window != nullptr ? glGetString(GL_RENDERER) : nullptr;
  if (version == nullptr) return "no context";
  return std::string(reinterpret_cast<const char*>(version)) + " (" +
         (renderer != nullptr ? reinterpret_cast<const char*>(renderer) : "?") + ")";
}

WindowFrame Window::PollEvents() {
  WindowFrame frame;
  if (m_window == nullptr) {
    frame.closeRequested = true;
    return frame;
  }
  // Cleared before polling, because OnMouseButton and OnCursor set it from within glfwPollEvents.
  m_movedThisFrame = false;
  glfwPollEvents();
  // A held button that did not move still reports once a frame, as a resting finger would.
  if (m_pressed && !m_movedThisFrame) PushTouch(eng::TouchPhase::Stationary);
  // The new frame's list is empty, so the swap both delivers the queued events and leaves m_events
  // empty for the next call.
  frame.events.swap(m_events);
#ifdef __EMSCRIPTEN__
  // Fitted before the framebuffer size is read below, so a change made here is reported in this
  // same frame.
  m_canvas.Fit(m_window);
  m_canvas.TakeEvents(frame.events);
#endif
  frame.framebufferSize = FramebufferSize();
  frame.resized = frame.framebufferSize != m_lastFramebuffer;
  m_lastFramebuffer = frame.framebufferSize;
  frame.paused = Paused();
  // True only on the frame where the state flips. Losing focus and then being minimised as well is
  // one change, since Paused covers both.
  frame.pauseChanged = frame.paused != m_lastPaused;
  m_lastPaused = frame.paused;
  frame.closeRequested = glfwWindowShouldClose(m_window) == GLFW_TRUE;
  return frame;
}

void Window::SwapBuffers() {
  if (m_window != nullptr) glfwSwapBuffers(m_window);
}

void Window::SetVsync(bool on) {
#ifdef __EMSCRIPTEN__
  (void)on;  // the browser paces the frames; the page has no swap interval of its own
#else
  if (m_window != nullptr) glfwSwapInterval(on ? 1 : 0);
#endif
}

bool Window::Paused() const { return !m_focused || m_iconified; }

void Window::SetTitle(const std::string& title) {
  if (m_window != nullptr) glfwSetWindowTitle(m_window, title.c_str());
}

// Scales each axis by framebuffer over window size, then flips y. With an 800x600 window and a
// 1600x1200 framebuffer both scales are 2, so cursor (100, 50) becomes (200, 1200 - 100) = (200,
// 1100). A window side of zero uses a scale of 1 and avoids the division.
glm::vec2 CursorToPixels(glm::dvec2 cursor, glm::ivec2 windowSize, glm::ivec2 framebufferSize) {
  double sx = windowSize.x > 0 ? double(framebufferSize.x) / double(windowSize.x) : 1.0;
  double sy = windowSize.y > 0 ? double(framebufferSize.y) / double(windowSize.y) : 1.0;
  return {float(cursor.x * sx), float(double(framebufferSize.y) - cursor.y * sy)};
}

glm::vec2 Window::CursorInPixels(double x, double y) const {
  glm::ivec2 windowSize(1);
  glfwGetWindowSize(m_window, &windowSize.x, &windowSize.y);
  return CursorToPixels({x, y}, windowSize, FramebufferSize());
}

void Window::PushTouch(eng::TouchPhase phase) {
  eng::InputEvent event;
  event.type = eng::InputEvent::Type::Touch;
  event.finger = 0;
  event.phase = phase;
  event.position = m_cursor;
  m_events.push_back(event);
}

void Window::OnKey(GLFWwindow* window, int key, int, int action, int) {
  // A held key yields one KeyDown and one KeyUp; the system's auto-repeat would otherwise add
  // further KeyDown events.
  if (action == GLFW_REPEAT) return;
  eng::Key mapped = MapKey(key);
  if (mapped == eng::Key::Unknown) return;
  eng::InputEvent event;
  event.type = action == GLFW_PRESS ? eng::InputEvent::Type::KeyDown : eng::InputEvent::Type::KeyUp;
  event.key = mapped;
  Self(window)->m_events.push_back(event);
}

void Window::OnMouseButton(GLFWwindow* window, int button, int action, int) {
  if (button != GLFW_MOUSE_BUTTON_LEFT) return;
  Window* self = Self(window);
  double x = 0.0, y = 0.0;
  glfwGetCursorPos(window, &x, &y);
  // Refreshed here rather than taken from the last OnCursor, as a click can arrive without any
  // cursor movement before it.
  self->m_cursor = self->CursorInPixels(x, y);
  if (action == GLFW_PRESS && !self->m_pressed) {
    self->m_pressed = true;
    // Counts the press as movement, so the frame that carries Began does not also get a Stationary
    // from PollEvents.
    self->m_movedThisFrame = true;
    self->PushTouch(eng::TouchPhase::Began);
  } else if (action == GLFW_RELEASE && self->m_pressed) {
    self->m_pressed = false;
    // Sent only for a press that was reported, so an Ended always follows a Began.
    self->PushTouch(eng::TouchPhase::Ended);
  }
}

void Window::OnCursor(GLFWwindow* window, double x, double y) {
  Window* self = Self(window);
  self->m_cursor = self->CursorInPixels(x, y);
  // Hovering updates the position but sends nothing, as a finger off the screen has no touch to
  // report.
  if (!self->m_pressed) return;
  self->m_movedThisFrame = true;
  self->PushTouch(eng::TouchPhase::Moved);
}

void Window::OnFocus(GLFWwindow* window, int focused) {
  Window* self = Self(window);
  self->m_focused = focused == GLFW_TRUE;
  // A drag cut off by losing focus never sees its release; end it so the stick recentres.
  if (!self->m_focused && self->m_pressed) {
    // Cleared so that a release arriving later is ignored by OnMouseButton and the touch gets no
    // Ended after its Canceled.
    self->m_pressed = false;
    self->PushTouch(eng::TouchPhase::Canceled);
  }
}

void Window::OnIconify(GLFWwindow* window, int iconified) {
  Self(window)->m_iconified = iconified == GLFW_TRUE;
}

}  // namespace render
