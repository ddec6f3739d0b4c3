/*
 * Connects the game's own debug panel state to the window's drawing and input. Once a frame Draw
 * copies the UIDebug state into a plain view, hands it to the renderer and passes the pressed
 * button ids back to UIDebug. Take runs on input events and decides whether the panel or the game
 * gets them, remembering the fingers that began on the panel. The overlays and the world switch
 * are static because they read only the game's singletons.
 */
#include "app/debug_panel.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "game/core/camera_follow.h"
#include "game/core/game_manager.h"
#include "game/ui/debug/debug_inspector.h"
#include "game/ui/debug/fps_display.h"
#include "game/ui/debug/ui_debug.h"
#include "game/ui/hud/time_display.h"
#include "render/draw_list.h"
#include "render/font.h"
#include "render/window.h"

using namespace game;

namespace app {
namespace {

// The panel's buttons in the order they are laid out, two to a row.
constexpr ButtonType kPanelOrder[] = {
    ButtonType::close,      ButtonType::uiOnOff, ButtonType::money,  ButtonType::NextStep,
    ButtonType::TimeScale,  ButtonType::ABTest,  ButtonType::fps,    ButtonType::time,
    ButtonType::ads,        ButtonType::Mediation, ButtonType::Camera, ButtonType::Light,
    ButtonType::DebugOnOff, ButtonType::DebugOn,
};
constexpr ButtonType kLogOrder[] = {ButtonType::DebugLog, ButtonType::ErrorLog, ButtonType::DebugExit};

// The enum value doubles as the button id; Draw casts it back to a ButtonType when a press is
// reported.
render::PanelButton ToPanel(ButtonType type, const DebugButton& b) {
  return {int(type), b.label, b.labelShown, b.color};
}

// A panel button must be both present and shown to appear, while a log button only has to be
// present.
render::DebugPanelView ViewOf(const UIDebug& panel) {
  render::DebugPanelView view;
  view.open = panel.Visible();
  view.chrome = panel.UIOnOff();
  for (ButtonType t : kPanelOrder)
    if (const DebugButton& b = panel.Button(t); b.present && b.shown) view.buttons.push_back(ToPanel(t, b));
  // The inspector text is gathered only while it can be seen, so a closed panel does not pay for
  // InspectGame each frame.
  if (view.open && view.chrome)
    for (InspectorSection& s : InspectGame()) view.inspector.push_back({std::move(s.title), std::move(s.lines)});
  view.logOpen = panel.debugPopup;
  for (ButtonType t : kLogOrder)
    if (const DebugButton& b = panel.Button(t); b.present) view.logButtons.push_back(ToPanel(t, b));
  view.logText = panel.debugText.text;
  view.logColor = panel.debugText.color;
  return view;
}

// On a screen 720 high, a label with rect.y 20 is anchored at y 700 and its text hangs down from
// there.
void AddLabel(render::DrawList& list, glm::vec2 screen, const ScreenLabel& label) {
  // Labels are placed from the top-left corner; the draw list counts from the bottom-left.
  list.AddText({label.rect.x, screen.y - label.rect.y}, label.text, label.fontSize, label.color,
               render::HAlign::Left, render::VAlign::Top);
}

}  // namespace

DebugPanel::DebugPanel(render::Window& window) {
  if (std::string why = m_draw.Init(window, render::DefaultFontPaths()); !why.empty())
    eng::log::Error("Developer panel unavailable: " + why);
}

bool DebugPanel::Take(const eng::InputEvent& e) {
  // F1 is swallowed even while no UIDebug exists yet.
  if (e.type == eng::InputEvent::Type::KeyDown && e.key == eng::Key::F1) {
    if (UIDebug* panel = UIDebug::existing()) panel->Press(ButtonType::close);
    return true;
  }
  // The release is taken too, or the game would see a key go up that it never saw go down.
  if (e.type == eng::InputEvent::Type::KeyUp && e.key == eng::Key::F1) return true;
  if (e.type != eng::InputEvent::Type::Touch) return false;
  // A touch belongs to whoever it began on, the panel or the game, until it ends.
  if (e.phase == eng::TouchPhase::Began && m_draw.WantsPointer(e.position)) m_panelFingers.insert(e.finger);
  // Looked up before the finger is erased below, so the event that ends a touch still reaches the
  // panel.
  const bool panels = m_panelFingers.count(e.finger) > 0;
  if (panels) m_draw.Touch(e);
  if (e.phase == eng::TouchPhase::Ended || e.phase == eng::TouchPhase::Canceled) m_panelFingers.erase(e.finger);
  return panels;
}

void DebugPanel::AddOverlays(render::DrawList& list, glm::vec2 screen) {
  GameManager* gm = GameManager::existing();
  if (!gm) return;
  if (auto* fps = gm->gameObject()->GetComponent<FPSDisplay>(); fps && fps->isActiveAndEnabled())
    AddLabel(list, screen, fps->Label(screen));
  if (auto* time = gm->gameObject()->GetComponent<TimeDisplay>(); time && time->isActiveAndEnabled())
    AddLabel(list, screen, time->Label(screen));
}

// With no camera in the scene the world counts as shown; a culling mask of 0 is what switches it
// off.
bool DebugPanel::WorldShown() {
  CameraFollow* cam = CameraFollow::existing();
  return !cam || cam->cullingMask != 0;
}

void DebugPanel::Draw() {
  if (!m_draw.Ready()) return;
  UIDebug* panel = UIDebug::existing();
  // Until the UI has loaded there is nothing to draw, but Dear ImGui still runs its frame so
  // its idea of the pointer stays current.
  render::DebugPanelView view = panel ? ViewOf(*panel) : render::DebugPanelView{};
  // The panel is looked up again for each press, so a press that removes it cannot leave a
  // dangling pointer for the next.
  for (int id : m_draw.Draw(view))
    if (UIDebug* p = UIDebug::existing()) p->Press(ButtonType(id));
}

}  // namespace app
