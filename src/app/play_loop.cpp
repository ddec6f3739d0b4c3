/*
 * Runs the game in a window: Open builds the parts in the order they depend on each other, Frame
 * turns one batch of window events into game steps and a picture, and Finish saves and gives the
 * exit code. Events pass the developer panel first and then the stepper; after the steps the scene
 * is read into one draw list. Open must succeed before Frame does anything, since Frame returns
 * false at once without m_session. An exception inside a frame sets m_failed, which keeps Finish
 * from saving.
 */
#include "app/play_loop.h"

#include <algorithm>
#include <stdexcept>

#include "app/autoplay/autoplayer.h"
#include "app/debug_panel.h"
#include "app/game_session.h"
#include "app/game_stepper.h"
#include "game/core/camera_follow.h"
#include "game/core/game_manager.h"
#include "game/core/game_types.h"
#include "render/renderer.h"
#include "render/scene_view.h"
#include "render/screenshot.h"
#include "render/ui_scale.h"

using namespace game;

namespace app {
namespace {

// The view follows the camera rig when one exists; otherwise a fixed position and angle are used,
// so the world can be drawn without a rig.
render::ViewCamera CameraOf(eng::Scene& scene) {
  render::ViewCamera cam;
  if (CameraFollow* rig = CameraFollow::existing()) {
    cam.position = rig->transform().position();
    cam.rotation = rig->transform().rotation();
    glm::vec2 size = scene.input().screenSize;
    // A height of zero would spoil the division, so the view then counts as square.
    cam.fovYDegrees = rig->FieldOfViewFor(size.y > 0 ? size.x / size.y : 1.0f);
  } else {
    cam.position = glm::vec3(0, 14, -11);
    cam.rotation = eng::EulerToQuat({51, 0, 0});
  }
  return cam;
}

}  // namespace

PlayLoop::PlayLoop(const Options& options, std::ostream& out, std::ostream& err)
    : m_options(options), m_out(out), m_err(err) {}

PlayLoop::~PlayLoop() {
  // The game and the panel still draw through the window's context while they go.
  m_stepper.reset();
  // The stepper was given a pointer to this autoplayer and a reference to the session, so it had
  // to go before both. The autoplayer in turn was built on the session's scene.
  m_autoplayer.reset();
  m_panel.reset();
  m_session.reset();
  m_renderer.reset();
  m_window.Close();
}

bool PlayLoop::Open() {
  const Options& o = m_options;
  std::string why = m_window.Open("Sushi Harbor", o.width, o.height, false);
  if (!why.empty()) {
    m_err << "sushi-harbor: " << why << "; to play without a window run: sushi-harbor sim\n";
    return false;
  }
  // A run of a set number of frames does not wait for the display between them.
  if (o.frames > 0) m_window.SetVsync(false);
  m_renderer = std::make_unique<render::Renderer>();
  render::RendererOptions ro;
  ro.spriteDir = o.assetsDir / "sprites";
  if (std::string e = m_renderer->Init(ro); !e.empty()) {
    m_err << "sushi-harbor: the renderer could not start: " << e << "\n";
    return false;
  }
  try {
    if (!o.record.empty() && !o.replay.empty())
      throw std::runtime_error("--record and --replay cannot be used together");
    // A replay plays in memory from the saved game inside the recording: the player's own
    // save is never touched by it.
    const bool replaying = !o.replay.empty();
    if (replaying) m_replay = eng::InputRecording::Load(o.replay);
    SessionOptions so{o.assetsDir, replaying ? std::filesystem::path() : o.dataDir,
                      replaying ? m_replay.seed : o.seed, false};
    so.deviceSound = true;
    m_session = std::make_unique<GameSession>(so);
    m_panel = std::make_unique<DebugPanel>(m_window);
    if (o.develop) GameManager::instance()->Develop = true;
    // Without --replay nothing was loaded into m_replay and this adds nothing. With it, the
    // recorded prefs are in place before the game starts.
    for (const auto& [key, value] : m_replay.prefs) m_session->env().env().prefs->SetString(key, value);
    const double step = replaying ? m_replay.step : double(eng::Time::kFixedStep);
    m_stepper = std::make_unique<GameStepper>(*m_session, step);
    // The clock must count in the stepper's own step length, or a replay recorded with another
    // step would run too fast or too slow.
    m_clock = eng::FixedStepClock(step);
    if (!o.record.empty()) {
      m_recording.seed = o.seed;
      m_recording.window = true;
      // Taken before Start, so that the recording holds the prefs from before play could change
      // them.
      m_recording.prefs = m_session->env().env().prefs->All();
      m_stepper->Record(&m_recording);
    }
    m_session->Start();
    m_autoplayer = std::make_unique<Autoplayer>(m_session->scene());
    // A replay shuts out --autoplay: a second source of input would lead the game away from the
    // one recorded.
    if (replaying) m_stepper->Replay(&m_replay);
    else if (o.autoplayWindow) m_stepper->SetAutoplayer(m_autoplayer.get());
  } catch (const std::exception& e) {
    m_err << "sushi-harbor: " << e.what() << "\n";
    m_stepper.reset();
    m_session.reset();
    return false;
  }
  // Set last, so that the time spent loading does not count as play in the first frame.
  m_last = std::chrono::steady_clock::now();
  return true;
}

bool PlayLoop::Frame() {
  if (!m_session || m_finished) return false;
  const Options& o = m_options;
  const bool capture = o.frames > 0;
  try {
    eng::Scene& scene = m_session->scene();
    render::WindowFrame f = m_window.PollEvents();
    // The game lays out and touches its UI on a canvas of the framebuffer's size over the UI
    // scale; the panel works in the window's own pixels.
    const glm::vec2 framebuffer(f.framebufferSize);
    const float uiScale = render::UiScaleFor(framebuffer);
    const glm::vec2 canvas = framebuffer / uiScale;
    // The loop works on a copy because a touch is rescaled below. The panel sees the event first,
    // still in window pixels; with a scale of 2, a touch at (200, 100) that it leaves alone
    // reaches the game as (100, 50).
    for (eng::InputEvent e : f.events) {
      if (m_panel->Take(e)) continue;
      if (e.type == eng::InputEvent::Type::Touch) e.position /= uiScale;
      m_stepper->Feed(e);
    }
    m_stepper->SetScreenSize(canvas);
    // A run with --frames ignores these pause changes, so they cannot alter its result.
    if (f.pauseChanged && !capture) SetPaused(f.paused);
    if (f.closeRequested) return false;
    auto now = std::chrono::steady_clock::now();
    double real = std::chrono::duration<double>(now - m_last).count();
    // This moves on even while paused, when the clock is fed zero, so a resumed game has no
    // standing time to catch up on.
    m_last = now;
    // Screenshots take exactly one step a frame, so they are repeatable.
    const int steps = capture ? 1 : m_clock.Advance(m_stepper->Paused() ? 0.0 : real);
    // A replay can end partway through a frame's steps, so ReplayDone is asked before each one.
    // Later frames still draw, but the game no longer moves.
    for (int i = 0; i < steps && !m_stepper->ReplayDone(); ++i) m_stepper->StepOnce();
    const auto stepped = std::chrono::steady_clock::now();

    render::DrawList list;
    if (DebugPanel::WorldShown()) render::CollectWorld(scene, CameraOf(scene), list);
    render::CollectUi(scene, canvas, list);
    DebugPanel::AddOverlays(list, canvas);
    // The UI and the overlays were both collected in canvas units, so the scaling waits until both
    // are in the list.
    render::ScaleScreenItems(list, uiScale);
    m_renderer->Draw(list, f.framebufferSize);
    m_panel->Draw();
    const auto drawn = std::chrono::steady_clock::now();
    m_cost = {std::chrono::duration<double, std::milli>(stepped - now).count(),
              std::chrono::duration<double, std::milli>(drawn - stepped).count(), steps};
    ++m_frame;
    // With --frames 3 the counter reaches 3 in the third call, which returns false. The picture is
    // saved before any swap, because the contents of a back buffer are undefined once it has been
    // swapped.
    if (capture && m_frame >= o.frames) {
      if (!o.screenshot.empty()) {
        if (std::string e = render::SaveScreenshot(f.framebufferSize, o.screenshot); !e.empty()) {
          m_err << "sushi-harbor: " << e << "\n";
          m_exitCode = 1;
        } else {
          m_out << "wrote " << o.screenshot << "\n";
        }
      }
      return false;
    }
    m_window.SwapBuffers();
    return true;
  } catch (const std::exception& e) {
    m_err << "sushi-harbor: " << e.what() << "\n";
    m_exitCode = 1;
    m_failed = true;
    return false;
  }
}

void PlayLoop::SetPaused(bool paused) {
  if (m_stepper) m_stepper->SetPaused(paused);
}

int PlayLoop::Finish() {
  // A second call returns the same code without saving again.
  if (m_finished) return m_exitCode;
  m_finished = true;
  // A game that failed mid-frame is not saved: what it holds may be half-changed.
  if (m_session && !m_failed) {
    try {
      if (!m_options.record.empty()) {
        m_stepper->FinishRecording();
        m_recording.Save(m_options.record);
        m_out << "recorded " << m_recording.steps << " steps to " << m_options.record << "\n";
      }
      m_session->Quit();
    } catch (const std::exception& e) {
      m_err << "sushi-harbor: " << e.what() << "\n";
      m_exitCode = 1;
    }
  } else if (!m_session) {
    // Without a session Open never got the game going, so the exit code must report failure
    // although no frame went wrong.
    m_exitCode = 1;
  }
  return m_exitCode;
}

}  // namespace app
