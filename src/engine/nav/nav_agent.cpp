#include "engine/nav/nav_agent.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/trigonometric.hpp>

#include "engine/nav/nav_mesh.h"

namespace eng {
namespace {

// Within this of the path's end (beyond the stopping distance) the agent counts as arrived; it
// absorbs the rounding of walking a path in float steps.
constexpr float kArriveSlack = 1e-3f;
// A corner this close on the ground plane is where the agent already stands.
constexpr float kCornerReach = 0.01f;

bool Finite(glm::vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

float NonNegative(float v) { return std::isfinite(v) && v > 0.0f ? v : 0.0f; }

float GroundDistance(glm::vec3 a, glm::vec3 b) {
  return glm::length(glm::vec2(a.x - b.x, a.z - b.z));
}

}  // namespace

NavAgentMotor::NavAgentMotor(const NavMesh* mesh) : m_mesh(mesh) {}

void NavAgentMotor::SetNavMesh(const NavMesh* mesh) {
  m_mesh = mesh;
  ResetPath();
}

void NavAgentMotor::SetSpeed(float speed) { m_speed = NonNegative(speed); }
void NavAgentMotor::SetAngularSpeed(float degreesPerSecond) {
  m_angularSpeed = NonNegative(degreesPerSecond);
}
void NavAgentMotor::SetAcceleration(float acceleration) {
  m_acceleration = NonNegative(acceleration);
}
void NavAgentMotor::SetStoppingDistance(float distance) {
  m_stoppingDistance = NonNegative(distance);
}

bool NavAgentMotor::SetDestination(glm::vec3 destination) {
  if (!m_mesh || !Finite(destination)) {
    ResetPath();
    return false;
  }
  m_destination = destination;
  m_hasDestination = true;
  if (!Replan()) {
    ResetPath();
    return false;
  }
  m_freshPath = true;
  return true;
}

void NavAgentMotor::SetStopped(bool stopped) {
  m_stopped = stopped;
  if (stopped) {
    m_leftover = 0.0f;
    m_currentSpeed = 0.0f;
    m_velocity = glm::vec3(0.0f);
  }
}

bool NavAgentMotor::Replan() {
  NavPath path = m_mesh->Plan(m_position, m_destination);
  m_pathRevision = m_mesh->revision();
  m_corners = std::move(path.corners);
  m_pathComplete = path.complete && !m_corners.empty();
  m_next = 0;
  SkipReachedCorners();
  return !m_corners.empty();
}

void NavAgentMotor::SkipReachedCorners() {
  // The first corner is the agent's own position snapped onto the mesh; walking to it would
  // make the agent step on the spot.
  while (m_next < m_corners.size() &&
         GroundDistance(m_position, m_corners[m_next]) < kCornerReach) {
    ++m_next;
  }
}

float NavAgentMotor::remainingDistance() const {
  if (m_next >= m_corners.size()) return 0.0f;
  float total = glm::length(m_corners[m_next] - m_position);
  for (std::size_t i = m_next + 1; i < m_corners.size(); ++i) {
    total += glm::length(m_corners[i] - m_corners[i - 1]);
  }
  return total;
}

bool NavAgentMotor::HasArrived() const {
  return m_hasDestination && hasPath() &&
         remainingDistance() <= m_stoppingDistance + kArriveSlack;
}

void NavAgentMotor::Step(float dt) {
  if (!(dt > 0.0f) || !std::isfinite(dt)) return;
  // The last step reached the end of a path with time to spare and a new path came since:
  // the walker carries on along it with that time, as if it had been sent on at once. A
  // step without a new path means the walker stood there.
  const float frame = dt;
  if (m_freshPath) dt += m_leftover;
  m_freshPath = false;
  m_leftover = 0.0f;
  // The mesh changed under the path (an obstacle was cut or removed): plan again from here.
  if (m_hasDestination && m_mesh && m_mesh->revision() != m_pathRevision) Replan();
  m_velocity = glm::vec3(0.0f);
  if (m_stopped || m_next >= m_corners.size()) {
    m_currentSpeed = 0.0f;
    return;
  }
  const float travelable = remainingDistance() - m_stoppingDistance;
  if (travelable <= kArriveSlack) {
    m_currentSpeed = 0.0f;
    return;
  }
  float target = m_speed;
  if (m_acceleration > 0.0f) {
    // The speed from which the acceleration brings the agent to rest exactly at the end.
    if (m_autoBraking) target = std::min(target, std::sqrt(2.0f * m_acceleration * travelable));
    m_currentSpeed = m_currentSpeed < target
                         ? std::min(target, m_currentSpeed + m_acceleration * dt)
                         : target;
  } else {
    m_currentSpeed = target;
  }

  float budget = m_currentSpeed * dt;
  if (budget >= travelable) {
    // Arrives within this step: what is left of it walks the next path, if one comes.
    m_leftover = m_currentSpeed > 0.0f ? std::min(dt - travelable / m_currentSpeed, frame) : 0.0f;
    budget = travelable;
  }
  const glm::vec3 before = m_position;
  while (budget > 0.0f && m_next < m_corners.size()) {
    const glm::vec3 toCorner = m_corners[m_next] - m_position;
    const float distance = glm::length(toCorner);
    if (distance <= budget) {
      m_position = m_corners[m_next];
      budget -= distance;
      ++m_next;
    } else {
      m_position += toCorner * (budget / distance);
      budget = 0.0f;
    }
  }
  const glm::vec3 moved = m_position - before;
  m_velocity = moved / dt;
  if (m_updateRotation) TurnTowards(moved, dt);
}

void NavAgentMotor::TurnTowards(glm::vec3 direction, float dt) {
  if (m_angularSpeed <= 0.0f || glm::length(glm::vec2(direction.x, direction.z)) < 1e-6f) return;
  const float target = std::atan2(direction.x, direction.z);
  const glm::vec3 forward = m_rotation * glm::vec3(0.0f, 0.0f, 1.0f);
  // A forward pointing straight up or down has no heading: take the new one at once.
  const float current = glm::length(glm::vec2(forward.x, forward.z)) < 1e-6f
                            ? target
                            : std::atan2(forward.x, forward.z);
  const float diff = std::remainder(target - current, glm::two_pi<float>());
  const float maxTurn = glm::radians(m_angularSpeed) * dt;
  const float yaw = std::abs(diff) <= maxTurn ? target : current + std::copysign(maxTurn, diff);
  m_rotation = glm::angleAxis(yaw, glm::vec3(0.0f, 1.0f, 0.0f));
}

void NavAgentMotor::Warp(glm::vec3 p) {
  if (Finite(p)) m_position = p;
  ResetPath();
}

void NavAgentMotor::ResetPath() {
  m_freshPath = false;
  m_leftover = 0.0f;
  m_hasDestination = false;
  m_corners.clear();
  m_next = 0;
  m_pathComplete = false;
  m_currentSpeed = 0.0f;
  m_velocity = glm::vec3(0.0f);
}

}  // namespace eng
