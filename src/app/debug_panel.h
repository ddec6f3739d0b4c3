#pragma once
// The developer panel in the window: F1 switches the developer mode, Dear ImGui draws the
// game's panel (UIDebug) over each frame and hands its presses back, touches on the panel stay
// away from the game's stick, and the frame-time and play-time overlays are drawn when on.
#include <set>

#include <glm/glm.hpp>

#include "engine/input/input_event.h"
#include "render/debug_panel_draw.h"

namespace render {
struct DrawList;
class Window;
}  // namespace render

namespace app {

class DebugPanel {
 public:
  // Starts Dear ImGui on the window; if that fails the game plays on without a panel.
  explicit DebugPanel(render::Window& window);

  // True when the event is the panel's (F1, or a touch the panel holds); the game never sees it.
  bool Take(const eng::InputEvent& event);
  // The overlays that are switched on, as screen text.
  static void AddOverlays(render::DrawList& list, glm::vec2 screen);
  // Whether the camera draws the world (the panel can switch it off).
  static bool WorldShown();
  // Draws the panel and its log over the finished frame and runs the buttons pressed.
  void Draw();

 private:
  render::DebugPanelDraw m_draw;
  std::set<int> m_panelFingers;  // the fingers that began on the panel, until they lift
};

}  // namespace app
