#pragma once
// A player of our own for headless runs: it steers the real joystick input only, never
// calling gameplay methods, and picks sensible work from what it can see of the stage.
#include <string>

#include "engine/core/scene.h"

namespace app {

class Autoplayer {
 public:
  explicit Autoplayer(eng::Scene& scene) : m_scene(scene) {}
  // Decides and feeds this frame's input (call before the frame's Step).
  void Tick();
  int StepCount() const { return m_steps; }
  std::string Report() const;

 private:
  eng::Scene& m_scene;
  int m_steps = 0;
};

}  // namespace app
