#pragma once
// The desktop window and its input, through GLFW. Input comes out as platform-neutral
// eng::InputEvents so the game never sees a GLFW key code. The mouse acts as finger 0.
// In the browser build it is the page's canvas through emscripten's GLFW port, with WebGL2,
// and touches and the back key through BrowserCanvas.
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/ext/vector_double2.hpp>

#include "engine/input/input_event.h"
#include "render/browser_canvas.h"

struct GLFWwindow;

namespace render {

// GLFW's cursor position (window units, top-left origin) in framebuffer pixels with the
// bottom-left origin the game uses; the two differ in scale on high-density screens.
glm::vec2 CursorToPixels(glm::dvec2 cursor, glm::ivec2 windowSize, glm::ivec2 framebufferSize);

struct WindowFrame {
  std::vector<eng::InputEvent> events;
  glm::ivec2 framebufferSize{0};
  bool resized = false;
  // The game should pause while this is set (window unfocused or minimised); pauseChanged marks
  // the frame it flipped, when the app saves and mutes.
  bool paused = false;
  bool pauseChanged = false;
  bool closeRequested = false;
};

class Window {
 public:
  Window();
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Opens a window with an OpenGL 3.3 core context and makes it current. Returns an empty string
  // on success, otherwise a one-line reason (no display, no GL 3.3, ...); never aborts.
  // A hidden window still renders and can be read back, for tests and screenshots.
  std::string Open(const std::string& title, int width, int height, bool hidden = false,
                   int msaaSamples = 0);
  bool IsOpen() const { return m_window != nullptr; }
  void Close();

  // Polls the platform and returns what happened since the last call.
  WindowFrame PollEvents();
  void SwapBuffers();
  void SetVsync(bool on);
  void SetTitle(const std::string& title);

  glm::ivec2 FramebufferSize() const;
  // Asks for a new size in window units, as a person dragging the window's edge would; the
  // frame after it reports `resized`. In the browser the page sizes the canvas instead.
  void Resize(int width, int height);
  // The GLFW window, for layers that drive it themselves (the developer panel's Dear ImGui).
  GLFWwindow* Handle() const { return m_window; }
  bool Paused() const;  // the page's own hiding is the app's to handle (frames stop then)
  // The GL version string of the context, for logs.
  std::string GlVersion() const;

 private:
  static void OnKey(GLFWwindow* window, int key, int scancode, int action, int mods);
  static void OnMouseButton(GLFWwindow* window, int button, int action, int mods);
  static void OnCursor(GLFWwindow* window, double x, double y);
  static void OnFocus(GLFWwindow* window, int focused);
  static void OnIconify(GLFWwindow* window, int iconified);
  void PushTouch(eng::TouchPhase phase);
  glm::vec2 CursorInPixels(double x, double y) const;

  GLFWwindow* m_window = nullptr;
  std::vector<eng::InputEvent> m_events;
  glm::vec2 m_cursor{0.0f};
  bool m_pressed = false;
  bool m_movedThisFrame = false;
  bool m_focused = true;
  bool m_iconified = false;
  bool m_lastPaused = false;
  glm::ivec2 m_lastFramebuffer{0};
#ifdef __EMSCRIPTEN__
  BrowserCanvas m_canvas;
#endif
};

}  // namespace render
