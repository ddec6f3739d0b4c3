#include "engine/nav/nav_agent.h"

#include <algorithm>
#include <cmath>
#include <cstring>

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

// Where `dt` seconds take a walker along a run of `length` to a stop, starting at `speed`:
// speeding up at `accel` to `top`, holding it, and with `braking` slowing at the same rate so
// as to stop at the end. Worked out exactly rather than step by step, so a walk takes as long
// whatever the step. `arrivedAt` is when the end is reached within the step, or -1.
struct Run {
  float distance;
  float speed;
  float arrivedAt;
};

Run RunTowardsStop(float length, float speed, float top, float accel, bool braking, float dt) {
  if (top <= 0.0f) return {0.0f, 0.0f, -1.0f};
  if (accel <= 0.0f) {
    if (top * dt >= length) return {length, top, length / top};
    return {top * dt, top, -1.0f};
  }
  float v = std::min(speed, top);
  // Too fast to stop in time (the way got shorter): down to the speed that still stops there.
  if (braking) v = std::min(v, std::sqrt(2.0f * accel * length));
  float s = 0.0f, t = 0.0f;
  // Speeding up: to the top speed, or with braking to where speeding up meets slowing down.
  const float peak = std::max(v, braking ? std::min(top, std::sqrt(0.5f * (v * v + 2.0f * accel * length))) : top);
  if (peak > v) {
    const float rise = (peak * peak - v * v) / (2.0f * accel);
    if (!braking && rise >= length) {
      const float at = (std::sqrt(v * v + 2.0f * accel * length) - v) / accel;
      if (at <= dt) return {length, v + accel * at, at};
      return {v * dt + 0.5f * accel * dt * dt, v + accel * dt, -1.0f};
    }
    const float riseTime = (peak - v) / accel;
    if (riseTime >= dt) return {v * dt + 0.5f * accel * dt * dt, v + accel * dt, -1.0f};
    s = rise;
    t = riseTime;
    v = peak;
  }
  // Holding the speed up to where slowing down must begin (or to the end).
  const float hold = std::max(0.0f, length - s - (braking ? v * v / (2.0f * accel) : 0.0f));
  if (hold > 0.0f && v > 0.0f) {
    if (t + hold / v >= dt) return {s + v * (dt - t), v, -1.0f};
    s += hold;
    t += hold / v;
  }
  if (!braking) return {length, v, t};
  // Slowing down to stand at the end.
  const float stopTime = v / accel;
  if (t + stopTime > dt) {
    const float left = dt - t;
    return {std::min(length, s + v * left - 0.5f * accel * left * left), v - accel * left, -1.0f};
  }
  return {length, 0.0f, t + stopTime};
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
  // An agent standing still that asks again for the same place (a worker at home looks for a
  // free seat every frame) gets the same path: the last plan is kept with what it was made from.
  const auto same = [](const glm::vec3& a, const glm::vec3& b) { return std::memcmp(&a, &b, sizeof a) == 0; };
  LastPlan& last = m_lastPlan;
  // A mesh's revision is never another mesh's, so it names both the mesh and its state.
  if (!(last.revision == m_mesh->revision() && same(last.from, m_position) && same(last.to, m_destination))) {
    NavPath path = m_mesh->Plan(m_position, m_destination);
    last = {m_mesh->revision(), m_position, m_destination, std::move(path.corners), path.complete};
  }
  m_pathRevision = m_mesh->revision();
  m_corners = last.corners;
  m_pathComplete = last.complete && !m_corners.empty();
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
  // The run stops a little inside the arrival slack, so the walker counts as arrived from the
  // step that completes the run and not while it creeps over the last millimetre.
  const float runLength = std::max(0.0f, travelable - 1.5f * kArriveSlack);
  const Run run = RunTowardsStop(runLength, m_currentSpeed, m_speed, m_acceleration, m_autoBraking, dt);
  m_currentSpeed = run.speed;
  float budget = std::min(run.distance, runLength);
  if (run.arrivedAt >= 0.0f) {
    // Arrives within this step: what is left of it walks the next path, if one comes.
    m_leftover = std::clamp(dt - run.arrivedAt, 0.0f, frame);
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
  // The velocity of the run itself, without the last step into the slack.
  const float walked = glm::length(moved);
  m_velocity = walked > 0.0f ? moved * (std::min(walked, run.distance) / walked / dt) : glm::vec3(0.0f);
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
