#pragma once
// Path following for one computer-controlled character, without the scene: the agent component
// owns one of these, feeds it the frame time and copies position and rotation to its transform.
//
// Paths are planned at once (never pending). The agent walks the path's corners at its speed,
// accelerating and braking if it has an acceleration (worked out exactly within each step, so
// a walk takes as long at any step), turns about +Y towards where it walks (forward is local
// +Z), and stops once it is within the stopping distance of the path's end.
// A step that reaches the end of a path with time to spare keeps that time for the next path
// if one is set before the next step, so a walk of several legs takes as long at any step.
// When the mesh changes (an obstacle is cut or removed) it re-plans from where it stands.
// Agents do not avoid each other.
#include <cstddef>
#include <cstdint>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace eng {

class NavMesh;

class NavAgentMotor {
 public:
  // The mesh must outlive the motor (or be replaced with SetNavMesh first).
  explicit NavAgentMotor(const NavMesh* mesh = nullptr);

  // Switching meshes drops the destination and path.
  void SetNavMesh(const NavMesh* mesh);
  const NavMesh* navMesh() const { return m_mesh; }

  glm::vec3 position() const { return m_position; }
  glm::quat rotation() const { return m_rotation; }
  void SetRotation(glm::quat rotation) { m_rotation = rotation; }

  // World units per second; negative values count as 0.
  float speed() const { return m_speed; }
  void SetSpeed(float speed);
  // Degrees per second; 0 never turns.
  float angularSpeed() const { return m_angularSpeed; }
  void SetAngularSpeed(float degreesPerSecond);
  // Units per second squared; 0 means the agent is at full speed at once and stops dead.
  float acceleration() const { return m_acceleration; }
  void SetAcceleration(float acceleration);
  // Slow down ahead of the path's end so as to stop there (only with an acceleration).
  bool autoBraking() const { return m_autoBraking; }
  void SetAutoBraking(bool on) { m_autoBraking = on; }
  float stoppingDistance() const { return m_stoppingDistance; }
  void SetStoppingDistance(float distance);
  // Whether Step turns the agent; off, the owner sets the rotation itself.
  bool updateRotation() const { return m_updateRotation; }
  void SetUpdateRotation(bool on) { m_updateRotation = on; }

  // Plans a path from the current position and starts following it. A destination off the mesh
  // leads to the nearest point on it, an unreachable one to the nearest reachable point. False
  // (with destination and path cleared) when there is no mesh or nothing near to plan on.
  bool SetDestination(glm::vec3 destination);
  bool hasDestination() const { return m_hasDestination; }
  glm::vec3 destination() const { return m_destination; }

  // A stopped agent stands still but keeps its destination and path (and re-plans as the mesh
  // changes); clearing the flag carries on from where it stands.
  bool isStopped() const { return m_stopped; }
  void SetStopped(bool stopped);
  bool canMove() const { return !m_stopped; }
  void SetCanMove(bool canMove) { SetStopped(!canMove); }

  // Advances the agent by dt seconds.
  void Step(float dt);

  // True once the agent stands within the stopping distance of its path's end.
  bool HasArrived() const;
  // Distance left along the path; 0 without one.
  float remainingDistance() const;
  bool hasPath() const { return !m_corners.empty(); }
  bool pathPending() const { return false; }
  // False when the path ends short of the destination because it is off the mesh or cut off.
  bool isPathComplete() const { return m_pathComplete; }
  const std::vector<glm::vec3>& corners() const { return m_corners; }
  // Index in corners() of the corner being walked to.
  std::size_t nextCorner() const { return m_next; }
  glm::vec3 velocity() const { return m_velocity; }

  // Teleports to p (exactly, ignoring a non-finite p; the next path starts from the mesh point
  // nearest it) and drops destination, path and velocity.
  void Warp(glm::vec3 p);
  // Drops destination, path and velocity; the agent stays where it is.
  void ResetPath();

 private:
  bool Replan();
  void SkipReachedCorners();
  void TurnTowards(glm::vec3 direction, float dt);

  const NavMesh* m_mesh = nullptr;
  glm::vec3 m_position{0.0f};
  glm::quat m_rotation{1.0f, 0.0f, 0.0f, 0.0f};
  float m_speed = 3.5f;
  float m_angularSpeed = 120.0f;
  float m_acceleration = 8.0f;
  float m_stoppingDistance = 0.0f;
  bool m_autoBraking = true;
  bool m_updateRotation = true;
  bool m_stopped = false;

  bool m_hasDestination = false;
  glm::vec3 m_destination{0.0f};
  std::vector<glm::vec3> m_corners;
  std::size_t m_next = 0;
  bool m_pathComplete = false;
  std::uint64_t m_pathRevision = 0;
  float m_currentSpeed = 0.0f;
  glm::vec3 m_velocity{0.0f};
  // Seconds of the last step left after reaching its path's end, and whether a path was set
  // since that step: the next step walks the new path for that much longer.
  float m_leftover = 0.0f;
  bool m_freshPath = false;
  // The last plan asked of the mesh and what it was made from.
  struct LastPlan {
    std::uint64_t revision = 0;  // 0: no plan yet (no mesh has it)
    glm::vec3 from{0.0f}, to{0.0f};
    std::vector<glm::vec3> corners;
    bool complete = false;
  };
  LastPlan m_lastPlan;
};

}  // namespace eng
