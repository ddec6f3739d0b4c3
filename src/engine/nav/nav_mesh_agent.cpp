/*
 * Moves a game object over its scene's mesh by keeping the transform, the motor and the mesh in
 * step. An update first takes in a pose change made from outside, then binds to the current mesh,
 * plans if a destination is waiting, steps the motor and writes the pose back. The last written
 * pose and the mesh serial are remembered, so a difference reveals a move or a rebuild, and either
 * one clears m_planned.
 */
#include "engine/nav/nav_mesh_agent.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/nav/nav_mesh.h"
#include "engine/nav/nav_mesh_surface.h"
#include "engine/templates/field_reader.h"

namespace eng {
namespace {

bool Finite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Never equal to a real position, so the next sync takes the transform's pose.
constexpr float kUnset = std::numeric_limits<float>::quiet_NaN();

}  // namespace

void NavMeshAgent::Read(FieldReader& r) {
  float v = 0;
  bool b = false;
  if (r.Field("speed", v)) SetSpeed(v);
  if (r.Field("angularSpeed", v)) SetAngularSpeed(v);
  if (r.Field("acceleration", v)) SetAcceleration(v);
  if (r.Field("stoppingDistance", v)) SetStoppingDistance(v);
  if (r.Field("autoBraking", b)) SetAutoBraking(b);
  if (r.Field("updateRotation", b)) SetUpdateRotation(b);
  if (r.Field("isStopped", b)) SetStopped(b);
}

void NavMeshAgent::OnEnable() {
  // The object may have been moved while the agent was off.
  m_writtenPosition = glm::vec3(kUnset);
  SyncFromTransform();
}

void NavMeshAgent::OnDisable() { ResetPath(); }

bool NavMeshAgent::SyncMesh() {
  NavMeshSurface* surface = NavMeshSurfaceFor(scene());
  NavMesh* mesh = surface ? surface->navMesh() : nullptr;
  if (!mesh) {
    if (m_motor.navMesh()) m_motor.SetNavMesh(nullptr);
    m_meshSerial = 0;
    // The destination is kept and just the plan is dropped, so Update() plans again once a mesh
    // exists.
    m_planned = false;
    return false;
  }
  // Serials are compared, not pointers, because a new mesh may be allocated at the address of the
  // old one.
  if (surface->buildSerial() != m_meshSerial) {
    // A new mesh (first build or a rebuild): the old path belongs to a mesh that is gone.
    m_motor.SetNavMesh(mesh);
    m_meshSerial = surface->buildSerial();
    m_planned = false;
  }
  // Queued boxes are cut before the caller plans, so the new path already goes around them.
  if (mesh->HasPendingChanges()) mesh->Update();
  return true;
}

void NavMeshAgent::SyncFromTransform() {
  const Transform& t = transform();
  const glm::vec3 p = t.position();
  // NaN compares unequal even to itself, so after OnEnable() this branch is taken wherever the
  // object stands.
  if (!(p == m_writtenPosition)) {
    m_motor.Warp(p);
    m_writtenPosition = p;
    m_planned = false;
  }
  const glm::quat q = t.rotation();
  // Unlike a move, a turn leaves m_planned alone.
  if (!(q == m_writtenRotation)) {
    m_motor.SetRotation(q);
    m_writtenRotation = q;
  }
}

void NavMeshAgent::WriteTransform() {
  Transform& t = transform();
  t.SetPosition(m_motor.position());
  // Read back: through a parent chain the stored value may differ in the last bits, and a
  // mismatch would look like gameplay moving the object.
  m_writtenPosition = t.position();
  if (m_motor.updateRotation()) t.SetRotation(m_motor.rotation());
  m_writtenRotation = t.rotation();
}

bool NavMeshAgent::Plan() {
  // Set before the attempt and kept when it fails, so a destination that can't be planned isn't
  // retried every frame; a new destination, mesh or position clears it.
  m_planned = true;
  return m_motor.SetDestination(m_destination);
}

bool NavMeshAgent::SetDestination(const glm::vec3& destination) {
  if (!Finite(destination)) {
    ResetPath();
    return false;
  }
  // Stored before the early returns below, so a disabled agent or a missing mesh leaves it pending
  // for Update().
  m_destination = destination;
  m_hasDestination = true;
  m_planned = false;
  if (!isActiveAndEnabled()) return false;
  SyncFromTransform();
  if (!SyncMesh()) return false;
  return Plan();
}

void NavMeshAgent::ResetPath() {
  m_hasDestination = false;
  m_planned = false;
  m_motor.ResetPath();
}

void NavMeshAgent::Update() {
  SyncFromTransform();
  if (!SyncMesh()) return;
  if (m_hasDestination && !m_planned) Plan();
  m_motor.Step(scene().time().deltaTime);
  WriteTransform();
}

bool NavMeshAgent::HasArrived() const { return m_hasDestination && m_planned && m_motor.HasArrived(); }

bool NavMeshAgent::pathPending() const { return m_hasDestination && !m_planned; }

float NavMeshAgent::remainingDistance() const {
  if (!m_hasDestination) return 0;
  if (!m_planned || !m_motor.hasPath()) return std::numeric_limits<float>::infinity();
  return m_motor.remainingDistance();
}

bool NavMeshAgent::isOnNavMesh() const {
  const NavMeshSurface* surface = NavMeshSurfaceFor(scene());
  // After a rebuild the serials differ, and the answer is false, until SyncMesh() has bound the
  // motor to the new mesh.
  return surface && surface->navMesh() && surface->buildSerial() == m_meshSerial &&
         surface->navMesh()->IsOnMesh(m_motor.position());
}

void NavMeshAgent::SetRotation(const glm::quat& rotation) {
  Transform& t = transform();
  t.SetRotation(rotation);
  m_motor.SetRotation(rotation);
  m_writtenRotation = t.rotation();
}

bool NavMeshAgent::Warp(const glm::vec3& position) {
  if (!Finite(position)) return false;
  Transform& t = transform();
  t.SetPosition(position);
  m_motor.Warp(position);
  m_writtenPosition = t.position();
  ResetPath();
  NavMesh* mesh = NavMeshFor(scene());
  return mesh && mesh->NearestPoint(position).has_value();
}

}  // namespace eng
