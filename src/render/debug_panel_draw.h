#pragma once
// The developer panel and its log popup, drawn with Dear ImGui over a finished frame. The
// panel arrives as plain data (buttons, inspector lines, log text) and the presses go back as
// button ids, so the renderer never sees the game's panel itself.
//
// Dear ImGui keeps one context per process; make one DebugPanelDraw after the window and keep
// it until the window closes.
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace render {

class Window;

struct PanelButton {
  int id = 0;
  std::string label;
  bool labelShown = true;
  glm::vec4 color{1.0f};  // the button's face; the label takes black or white to read on it
};

struct PanelSection {
  std::string title;
  std::vector<std::string> lines;
};

struct DebugPanelView {
  bool open = false;
  // Without chrome the panel has no background or title: only its buttons are drawn (the
  // HUD-off state, where a single near-invisible button remains).
  bool chrome = true;
  std::vector<PanelButton> buttons;
  std::vector<PanelSection> inspector;
  bool logOpen = false;
  std::vector<PanelButton> logButtons;
  std::string logText;
  glm::vec4 logColor{1.0f};
};

class DebugPanelDraw {
 public:
  DebugPanelDraw();
  ~DebugPanelDraw();
  DebugPanelDraw(const DebugPanelDraw&) = delete;
  DebugPanelDraw& operator=(const DebugPanelDraw&) = delete;

  // Hooks Dear ImGui to the window (chaining the window's own input callbacks) and to its GL
  // context. Returns an empty string on success, otherwise why not; the game runs on without
  // a panel then. The first font of `fontPaths` that loads is the panel's.
  std::string Init(Window& window, const std::vector<std::string>& fontPaths);
  bool Ready() const { return m_ready; }

  // One frame of the panel into the current framebuffer; returns the ids pressed.
  std::vector<int> Draw(const DebugPanelView& view);
  // The pointer is over the panel or held by it: that touch is not the game's.
  bool WantsPointer() const;

 private:
  bool m_ready = false;
};

}  // namespace render
