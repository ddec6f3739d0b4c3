#pragma once
// Runs a session one fixed step at a time and is where input enters: a recording hears every
// event fed (from the window or the autoplayer) with the number of the step it precedes, and
// a replay feeds the recorded events before the same steps. `sim` and `play` both step
// through here, so a recording made in the window replays headless and the other way round.
#include <cstdint>

#include <glm/vec2.hpp>

#include "engine/input/input_recording.h"

namespace app {

class Autoplayer;
class GameSession;

class GameStepper {
 public:
  GameStepper(GameSession& session, double step);
  ~GameStepper();
  GameStepper(const GameStepper&) = delete;
  GameStepper& operator=(const GameStepper&) = delete;

  // Plays before every step once the game is in a stage (not while replaying).
  void SetAutoplayer(Autoplayer* autoplayer) { m_autoplayer = autoplayer; }
  // Starts recording into `out` (which must outlive the stepper or the recording).
  void Record(eng::InputRecording* out);
  // Feeds `in` from now on instead of live input; the window's events are then ignored.
  void Replay(const eng::InputRecording* in);

  // Live input from the window, for the next step.
  void Feed(const eng::InputEvent& e);
  void SetScreenSize(glm::vec2 size);
  // Paused: steps do nothing (the window went to the background).
  void SetPaused(bool paused);
  bool Paused() const { return m_paused; }

  void StepOnce();
  uint64_t Steps() const { return m_steps; }
  double step() const { return m_step; }
  bool Replaying() const { return m_replay != nullptr; }
  // The replay has fed its last entry and reached the step its recording ended at.
  bool ReplayDone() const;
  // Closes the recording: its step count is the steps run so far.
  void FinishRecording();

 private:
  void Note(const eng::RecordedInput& r);
  void ApplyReplayed(const eng::RecordedInput& r);

  GameSession& m_session;
  double m_step;
  uint64_t m_steps = 0;
  bool m_paused = false;
  Autoplayer* m_autoplayer = nullptr;
  eng::InputRecording* m_record = nullptr;
  const eng::InputRecording* m_replay = nullptr;
  size_t m_replayNext = 0;
};

}  // namespace app
