#pragma once
// The path-following agent of one computer-controlled character: a component around a
// NavAgentMotor that walks on its scene's mesh (NavMeshFor, see nav_mesh_surface.h) and moves
// its object's transform.
//
// Gameplay talks to it as to the agent of the engine the game was designed for:
//   SetDestination(p)  plan a path and walk it; remembered when it can't be planned yet
//                      (agent disabled, no mesh built yet) and planned as soon as it can
//   isStopped/canMove  stand still but keep the destination and path
//   enabled            a disabled agent does nothing and drops its destination and path
//   HasArrived()       the destination was planned and the agent stands within the stopping
//                      distance of the path's end; the same as the usual check
//                      `!pathPending() && remainingDistance() <= stoppingDistance`
//                      except that it is false while no destination is set
//   remainingDistance  along the path; 0 without a destination, infinity while a destination
//                      is set but has no path (pending, or nothing near to plan on)
//   pathPending        a destination is waiting for the agent to be enabled or the mesh built
//   SetRotation, Warp  turn at once; teleport, dropping the destination and path
// A destination off the mesh leads to the nearest point on it, so arriving there counts.
//
// The transform is the truth between frames: when gameplay moves or turns the object itself
// (placing a pooled character at an entrance), the agent takes the new pose and re-plans to
// its destination from there.
//
// JSON: { "type": "NavMeshAgent", "speed": 3.5, "angularSpeed": 120, "acceleration": 8,
//         "stoppingDistance": 0, "autoBraking": true, "updateRotation": true,
//         "isStopped": false }
#include <cstdint>
#include <limits>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/component.h"
#include "engine/nav/nav_agent.h"

namespace eng {

class NavMesh;

class NavMeshAgent : public Component {
 public:
  void Read(FieldReader& reader) override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  float speed() const { return m_motor.speed(); }
  void SetSpeed(float v) { m_motor.SetSpeed(v); }
  float angularSpeed() const { return m_motor.angularSpeed(); }
  void SetAngularSpeed(float v) { m_motor.SetAngularSpeed(v); }
  float acceleration() const { return m_motor.acceleration(); }
  void SetAcceleration(float v) { m_motor.SetAcceleration(v); }
  bool autoBraking() const { return m_motor.autoBraking(); }
  void SetAutoBraking(bool on) { m_motor.SetAutoBraking(on); }
  float stoppingDistance() const { return m_motor.stoppingDistance(); }
  void SetStoppingDistance(float v) { m_motor.SetStoppingDistance(v); }
  bool updateRotation() const { return m_motor.updateRotation(); }
  void SetUpdateRotation(bool on) { m_motor.SetUpdateRotation(on); }

  bool isStopped() const { return m_motor.isStopped(); }
  void SetStopped(bool stopped) { m_motor.SetStopped(stopped); }
  bool canMove() const { return !isStopped(); }
  void SetCanMove(bool canMove) { SetStopped(!canMove); }

  // False when there is nothing near to plan on; also false (but remembered) while the agent
  // is disabled or its scene has no mesh yet.
  bool SetDestination(const glm::vec3& destination);
  bool hasDestination() const { return m_hasDestination; }
  glm::vec3 destination() const { return m_destination; }
  void ResetPath();

  bool HasArrived() const;
  float remainingDistance() const;
  bool pathPending() const;
  bool hasPath() const { return m_motor.hasPath(); }
  bool isPathComplete() const { return m_motor.isPathComplete(); }
  glm::vec3 velocity() const { return m_motor.velocity(); }
  // Whether the agent is on its scene's current mesh.
  bool isOnNavMesh() const;

  void SetRotation(const glm::quat& rotation);
  // Teleports the object and the agent to p and drops the destination and path. False when p
  // has no mesh near it (the object is moved all the same).
  bool Warp(const glm::vec3& position);

  const NavAgentMotor& motor() const { return m_motor; }

 private:
  // Brings the motor onto the scene's current mesh; true when there is one.
  bool SyncMesh();
  // Takes a pose that gameplay gave the transform since the agent last wrote it.
  void SyncFromTransform();
  void WriteTransform();
  bool Plan();

  NavAgentMotor m_motor;
  uint64_t m_meshSerial = 0;
  bool m_hasDestination = false;
  glm::vec3 m_destination{0.0f};
  // Whether a plan was attempted for the current destination on the current mesh.
  bool m_planned = false;
  glm::vec3 m_writtenPosition{std::numeric_limits<float>::quiet_NaN()};
  glm::quat m_writtenRotation{1.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace eng
