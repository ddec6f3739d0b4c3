#pragma once
// Turns real time into whole game steps of one fixed length, so the game advances the same way
// whatever the drawn frame rate: a fast machine runs a step every few frames, a slow one
// several a frame. What is left over carries into the next frame. After a stall (a dragged
// window, a breakpoint) at most `maxSteps` run and the rest of the debt is dropped, so the
// game slows down instead of spiralling into ever longer frames.
namespace eng {

class FixedStepClock {
 public:
  explicit FixedStepClock(double step, int maxSteps = 8) : m_step(step), m_maxSteps(maxSteps) {}

  // Real seconds since the last frame in; the number of steps to run now out.
  int Advance(double realSeconds) {
    if (realSeconds > 0) m_owed += realSeconds;
    int steps = 0;
    while (m_owed >= m_step && steps < m_maxSteps) {
      m_owed -= m_step;
      ++steps;
    }
    if (steps == m_maxSteps && m_owed >= m_step) m_owed = 0;
    return steps;
  }
  double step() const { return m_step; }
  // Fraction of a step owed, 0..1: how far the drawn frame is between two steps.
  double Alpha() const { return m_owed / m_step; }

 private:
  double m_step;
  int m_maxSteps;
  double m_owed = 0;
};

}  // namespace eng
