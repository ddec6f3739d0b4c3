/*
 * Advances the session in fixed steps and keeps the step count that ties input to game time. Live
 * events go through the scene's input, whose onFeed callback writes them to the recording, while
 * screen and pause changes are noted directly. During a replay StepOnce applies the stored entries
 * instead, and the live setters do nothing.
 */
#include "app/game_stepper.h"

#include "app/autoplay/autoplayer.h"
#include "app/game_session.h"

namespace app {

GameStepper::GameStepper(GameSession& session, double step) : m_session(session), m_step(step) {}

GameStepper::~GameStepper() {
  // The callback captures this stepper, so it must be gone before the stepper is. The session
  // therefore has to outlive it.
  if (m_record) m_session.scene().input().onFeed = nullptr;
}

void GameStepper::Record(eng::InputRecording* out) {
  m_record = out;
  if (!out) {
    m_session.scene().input().onFeed = nullptr;
    return;
  }
  out->step = m_step;
  out->entries.clear();
  out->steps = m_steps;
  // Whatever feeds the input, the recording hears it before the step it belongs to.
  m_session.scene().input().onFeed = [this](const eng::InputEvent& e) {
    eng::RecordedInput r;
    r.step = m_steps;
    r.event = e;
    Note(r);
  };
  // The size at the start goes in as the first entry, because SetScreenSize notes only changes and
  // a replay would otherwise not know it.
  eng::RecordedInput screen;
  screen.step = m_steps;
  screen.kind = eng::RecordedInput::Kind::Screen;
  screen.screen = m_session.scene().input().screenSize;
  Note(screen);
}

void GameStepper::Replay(const eng::InputRecording* in) {
  m_replay = in;
  m_replayNext = 0;
}

void GameStepper::Note(const eng::RecordedInput& r) {
  if (m_record) m_record->entries.push_back(r);
}

void GameStepper::Feed(const eng::InputEvent& e) {
  if (!m_replay) m_session.scene().input().Feed(e);
}

void GameStepper::SetScreenSize(glm::vec2 size) {
  if (m_replay) return;
  eng::Input& input = m_session.scene().input();
  if (input.screenSize == size) return;
  input.screenSize = size;
  eng::RecordedInput r;
  r.step = m_steps;
  r.kind = eng::RecordedInput::Kind::Screen;
  r.screen = size;
  Note(r);
}

void GameStepper::SetPaused(bool paused) {
  if (m_replay || paused == m_paused) return;
  m_paused = paused;
  m_session.Pause(paused);
  eng::RecordedInput r;
  r.step = m_steps;
  r.kind = eng::RecordedInput::Kind::Pause;
  r.paused = paused;
  Note(r);
}

void GameStepper::ApplyReplayed(const eng::RecordedInput& r) {
  eng::Input& input = m_session.scene().input();
  switch (r.kind) {
    case eng::RecordedInput::Kind::Event:
      input.Feed(r.event);
      break;
    case eng::RecordedInput::Kind::Screen:
      input.screenSize = r.screen;
      break;
    case eng::RecordedInput::Kind::Pause:
      m_paused = r.paused;
      m_session.Pause(r.paused);
      break;
  }
}

void GameStepper::StepOnce() {
  if (m_replay) {
    // A pause spans no steps of its own: what was recorded while paused is fed on resuming.
    const auto& entries = m_replay->entries;
    // An entry noted at step 12 is applied when m_steps is 12, before the thirteenth step runs. A
    // pause and its resume may both carry 12, and both are then applied in the same call.
    while (m_replayNext < entries.size() && entries[m_replayNext].step <= m_steps)
      ApplyReplayed(entries[m_replayNext++]);
  } else if (m_autoplayer && m_session.InGame()) {
    m_autoplayer->Tick();
  }
  // Tested after the replay entries, since one of them may have just paused or resumed the game. A
  // paused call leaves m_steps alone.
  if (m_paused) return;
  const float dt = float(m_step);
  m_session.Step(dt, dt);
  ++m_steps;
}

// Having no entries left is not enough: with the last input at step 50 of a 300-step recording,
// the replay still runs on to step 300.
bool GameStepper::ReplayDone() const {
  // A recording that ends paused ends there.
  return m_replay && m_replayNext >= m_replay->entries.size() && (m_steps >= m_replay->steps || m_paused);
}

void GameStepper::FinishRecording() {
  if (m_record) m_record->steps = m_steps;
}

}  // namespace app
