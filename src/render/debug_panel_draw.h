#pragma once
// The developer panel and its log popup, drawn with Dear ImGui over a finished frame. The
// panel arrives as plain data (buttons, inspector lines, log text) and the presses go back as
// button ids, so the renderer never sees the game's panel itself.
//
// Dear ImGui keeps one context per process; make one DebugPanelDraw after the window and keep
// it until the window closes.
//
// The panel is sized like the HUD: its text, buttons and spacing grow with the UI scale of the
// framebuffer (render/ui_scale.h), so on a dense phone screen it is as big against the screen as
// on a 1280x720 window. Its font is rasterised anew at the scaled size when the scale changes,
// which keeps the text sharp.
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/input/input_event.h"

struct ImGuiStyle;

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
  // Whether a touch landing at `pixel` (framebuffer pixels, origin bottom-left) is the panel's:
  // it lands on the panel or the log as last drawn.
  bool WantsPointer(glm::vec2 pixel) const;
  // A touch that is the panel's. The first finger on it presses its buttons as the mouse does:
  // in the browser the fingers never reach Dear ImGui through GLFW, so this is how a phone
  // works the panel. The mouse's own events, which the window reports as finger 0 too, say
  // what GLFW already told Dear ImGui.
  void Touch(const eng::InputEvent& touch);

  // Framebuffer pixels per unit of the panel's layout for a framebuffer: the HUD's UI scale,
  // though never so small that the text stops being legible in a small window.
  static float ScaleFor(glm::vec2 framebuffer);

 private:
  // Sizes the font and the style for a framebuffer whose pixels are `pixelsPerUnit` of Dear
  // ImGui's window units; the font atlas is rebuilt only when its pixel size changes, and sent
  // to the GPU again when `upload` (the backend's objects exist by then).
  void Fit(glm::vec2 framebuffer, float pixelsPerUnit, bool upload);
  void BuildFont(float pixels);

  bool m_ready = false;
  // The finger working the panel, in Dear ImGui's window units; a press and a lift between two
  // frames still make a click, the press shown to one frame and the lift to the next.
  struct Finger {
    int id = -1;
    glm::vec2 at{0.0f};
    bool down = false, pressed = false, lifted = false;
  } m_finger;
  std::vector<glm::vec4> m_covered;  // min x, min y, max x, max y of the windows last drawn
  glm::vec2 m_framebuffer{0.0f};
  float m_pixelsPerUnit = 1.0f;
  std::string m_fontPath;  // the panel's font file; empty for Dear ImGui's own
  float m_fontPixels = 0;  // the size the atlas was last built at
  float m_units = 0;       // the style's scale, in window units per canvas unit
  std::unique_ptr<ImGuiStyle> m_baseStyle;  // the style at scale 1
};

}  // namespace render
