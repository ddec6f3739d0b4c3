#pragma once
// A player of our own for headless runs. It only ever touches the joystick, the way a
// person's finger would: a touch goes down on the screen and drags towards where the
// character should walk. What to do next comes from the work rules (work_rules.h).
#include <map>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "app/autoplay/goal.h"
#include "app/autoplay/hud_glances.h"
#include "app/autoplay/work_rules.h"
#include "engine/core/scene.h"

namespace app {

class Autoplayer {
 public:
  explicit Autoplayer(eng::Scene& scene) : m_scene(scene) {}
  // Decides and feeds this frame's input (call before the frame's Step).
  void Tick();
  // Progress steps completed while it played.
  int StepCount() const { return m_stepsCompleted; }
  // The whole timeline of the run, one plain action a line.
  std::string Report() const;
  const std::vector<std::string>& Timeline() const { return m_log; }
  // Game seconds spent on each kind of work ("idle" when nothing was worth doing).
  const std::map<std::string, double>& TimeByKind() const { return m_timeByKind; }

 private:
  void Steer(glm::vec3 from, glm::vec3 to);
  glm::vec3 NextWaypoint(glm::vec3 me);
  void Release();
  // Closes popups and the advert screen the way a person would, by tapping their buttons.
  bool HandleScreens();
  // Opens a popup with its HUD button when there is something new to look at.
  bool Glance();
  void Tap(glm::vec2 at);
  void Log(const std::string& line);
  void EndGoal(bool done);
  int CarriedCount() const;

  eng::Scene& m_scene;
  bool m_fingerDown = false;
  glm::vec2 m_anchor{0.0f};
  Goal m_goal;
  const char* m_goalKind = "idle";
  const WorkRule* m_rule = nullptr;
  bool m_hasGoal = false;
  bool m_arrived = false;
  int m_carriedAtStart = 0;
  // Game time until which a rule whose goal went wrong is passed over: without the rest it
  // would be picked again at once, and the player would walk back and forth for nothing.
  std::map<std::string, double> m_restUntil;
  float m_stayLeft = 0;
  float m_goalAge = 0;
  int m_lastLevel = 0;
  int m_stepsCompleted = 0;
  std::vector<std::string> m_log;
  std::map<std::string, double> m_timeByKind;
  std::vector<glm::vec3> m_path;
  float m_replan = 0;
  float m_tapWait = 0;
  HudSeen m_seen;
};

}  // namespace app
