#pragma once
// Frame timing. The game runs in fixed steps, in the window and headless alike; the runner
// chooses the step.
#include <cstdint>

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
  // Different for every frame of every scene in the process (and for the time before a scene's
  // first frame): a key for what is worked out once a frame and kept until the next.
  uint64_t frameStamp = 0;

  static constexpr float kFixedStep = 1.0f / 60.0f;
};

}  // namespace eng
