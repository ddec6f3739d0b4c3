#pragma once
// Frame timing. The headless runner steps a fixed 1/60 s so runs are reproducible; the window
// steps the measured frame time, clamped.

namespace eng {

struct Time {
  float deltaTime = 0;          // scaled frame time
  float unscaledDeltaTime = 0;  // frame time before the time scale
  double time = 0;              // game time since the scene started (scaled)
  double unscaledTime = 0;
  // Real time since start-up; the runner decides where it comes from (the wall clock in the
  // window, the simulated clock headless, so a headless run never depends on the machine).
  double realtimeSinceStartup = 0;
  float timeScale = 1;
  long long frameCount = 0;

  static constexpr float kFixedStep = 1.0f / 60.0f;
};

}  // namespace eng
