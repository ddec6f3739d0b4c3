#pragma once
// The game in a window, one frame at a time: the window, the renderer, the running game and
// the developer panel, and the frame they make together. The desktop calls Frame in a loop;
// the browser calls it from its own frame callback, which must return between frames, so
// everything the frames need lives here rather than on a stack.
#include <chrono>
#include <memory>
#include <ostream>
#include <string>

#include "app/options.h"
#include "engine/core/fixed_step.h"
#include "engine/core/time.h"
#include "engine/input/input_recording.h"
#include "render/window.h"

namespace render {
class Renderer;
}

namespace app {

class Autoplayer;
class DebugPanel;
class GameSession;
class GameStepper;

class PlayLoop {
 public:
  PlayLoop(const Options& options, std::ostream& out, std::ostream& err);
  ~PlayLoop();
  PlayLoop(const PlayLoop&) = delete;
  PlayLoop& operator=(const PlayLoop&) = delete;

  // Opens the window, starts the renderer and the game. False, with the reason written to
  // `err`, when any of them cannot.
  bool Open();
  // One frame: input, the game's step and the drawing. False once play should stop (the
  // window closed, the frames asked for are done, or the game failed).
  bool Frame();
  // Pauses or resumes the game; pausing saves it (the window lost focus, the page was hidden).
  void SetPaused(bool paused);
  // Saves the game (and the recording, with --record) and returns the exit code.
  int Finish();

  GameSession* Session() const { return m_session.get(); }
  int FramesDone() const { return m_frame; }
  // What the last frame spent on the game's steps and on collecting and issuing its drawing
  // (the CPU side only: a GPU, or a browser's GPU process, draws afterwards on its own time).
  struct FrameCost {
    double stepMs = 0.0;
    double drawMs = 0.0;
    int steps = 0;
  };
  const FrameCost& LastFrameCost() const { return m_cost; }

 private:
  Options m_options;
  std::ostream& m_out;
  std::ostream& m_err;
  // Declared first so that it closes last, after everything that draws into it.
  render::Window m_window;
  std::unique_ptr<render::Renderer> m_renderer;
  std::unique_ptr<GameSession> m_session;
  std::unique_ptr<DebugPanel> m_panel;
  std::unique_ptr<Autoplayer> m_autoplayer;
  // The game runs in fixed steps whatever the drawn frame rate, with input entering through
  // the stepper so that it can be recorded or replayed.
  std::unique_ptr<GameStepper> m_stepper;
  eng::FixedStepClock m_clock{eng::Time::kFixedStep};
  eng::InputRecording m_recording;
  eng::InputRecording m_replay;
  std::chrono::steady_clock::time_point m_last;
  FrameCost m_cost;
  int m_frame = 0;
  int m_exitCode = 0;
  bool m_failed = false;
  bool m_finished = false;
};

}  // namespace app
