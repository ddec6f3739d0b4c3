/*
 * Keeps a tree of transforms whose world matrix, rotation and scale are worked out on demand. The
 * local setters store a value and mark the subtree stale; world getters pass through Validate,
 * which rebuilds from the parent's world values and keeps the result. World setters convert their
 * argument into the parent's space and end in the local setters, so a changed value is noticed in
 * one place. Const getters write the mutable caches and draw from one plain version counter, so
 * even reading changes shared state. The free functions at the end convert and step rotations and
 * points.
 */
#include "engine/core/transform.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

#include "engine/core/game_object.h"

namespace eng {

int Transform::GetSiblingIndex() const {
  if (!m_parent) return 0;
  auto& s = m_parent->m_children;
  return int(std::find(s.begin(), s.end(), this) - s.begin());
}

// The walk starts at this transform, so it counts as a child of itself; SetParent needs that to
// refuse both itself and its descendants with one test.
bool Transform::IsChildOf(const Transform* other) const {
  for (const Transform* t = this; t; t = t->m_parent)
    if (t == other) return true;
  return false;
}

// Leaves the child's own parent pointer alone, which SetParent overwrites next. Erasing keeps the
// order of the other siblings, on which GetChild and Find depend.
void Transform::DetachChild(Transform* child) {
  auto it = std::find(m_children.begin(), m_children.end(), child);
  if (it != m_children.end()) m_children.erase(it);
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == m_parent) return;
  // A transform can't become a child of itself or of its own descendants.
  if (parent && parent->IsChildOf(this)) return;
  // Read before the links change, because all three are worked out through the old parent.
  glm::vec3 wp = position();
  glm::quat wr = rotation();
  glm::vec3 ws = lossyScale();
  if (m_parent) m_parent->DetachChild(this);
  m_parent = parent;
  if (m_parent) m_parent->m_children.push_back(this);
  if (worldPositionStays) {
    SetPosition(wp);
    SetRotation(wr);
    // The parent's scale is divided out per axis: a world scale of 6 under a parent of 2 becomes 3
    // locally. An axis the parent flattens to 0 can't be divided out, so it takes the world value
    // as it is.
    glm::vec3 ps = m_parent ? m_parent->lossyScale() : glm::vec3(1.0f);
    SetLocalScale(glm::vec3(ps.x != 0 ? ws.x / ps.x : ws.x, ps.y != 0 ? ws.y / ps.y : ws.y,
                            ps.z != 0 ? ws.z / ps.z : ws.z));
  }
  // Needed besides the setters: they return early when the local bytes come out the same and don't
  // run at all without `worldPositionStays`, yet the world values now hang on another parent.
  MarkChainStale();
  if (m_owner) m_owner->OnParentChanged();
}

glm::mat4 Transform::localMatrix() const { return CachedLocalMatrix(); }

// Translation times rotation times scale, so a point is scaled first, then turned, then moved.
const glm::mat4& Transform::CachedLocalMatrix() const {
  if (m_localStale) {
    glm::mat4 m = glm::translate(glm::mat4(1.0f), m_local.position);
    m *= glm::mat4_cast(m_local.rotation);
    m_localMatrix = glm::scale(m, m_local.scale);
    m_localStale = false;
  }
  return m_localMatrix;
}

namespace {
// Shared by all transforms and counting from 1, so 0 stays the mark of a transform that was never
// built.
uint64_t g_nextVersion = 1;

// Byte comparison, not ==: a sign flip of a zero is a change too (atan2 tells them apart).
template <class T>
bool SameBytes(const T& a, const T& b) {
  return std::memcmp(&a, &b, sizeof(T)) == 0;
}
}  // namespace

// The local flag is set apart from the chain: a transform already stale through an ancestor stops
// MarkChainStale at once, but its local matrix still has to be rebuilt.
void Transform::MarkStale() {
  m_localStale = true;
  MarkChainStale();
}

void Transform::MarkChainStale() {
  if (m_stale) return;  // everything below is stale already
  m_stale = true;
  for (Transform* c : m_children) c->MarkChainStale();
}

void Transform::SetLocalPosition(const glm::vec3& v) {
  if (SameBytes(v, m_local.position)) return;
  m_local.position = v;
  MarkStale();
}

void Transform::SetLocalRotation(const glm::quat& q) {
  if (SameBytes(q, m_local.rotation)) return;
  m_local.rotation = q;
  MarkStale();
}

void Transform::SetLocalScale(const glm::vec3& v) {
  if (SameBytes(v, m_local.scale)) return;
  m_local.scale = v;
  MarkStale();
}

void Transform::Rebuild() const {
  // The parent first: an up-to-date transform under a stale parent would miss the parent's
  // next change, since marking stops at the stale parent. Then one product on the parent's
  // world values, so a deep chain (a stack of jiggling bones) costs one step a transform.
  m_version = g_nextVersion++;
  // Only dropped here; worldToLocalMatrix inverts when asked, so a transform nobody asks for it
  // pays for no inversion.
  m_inverseValid = false;
  if (m_parent) {
    m_parent->Validate();
    m_world = m_parent->m_world * CachedLocalMatrix();
    m_worldRotation = m_parent->m_worldRotation * m_local.rotation;
    // Multiplied axis by axis without regard to rotation, so it can differ from m_world: under a
    // parent scaled (2, 1, 1), a child turned 90 degrees about z is stretched along its own y, yet
    // this still says x.
    m_lossyScale = m_parent->m_lossyScale * m_local.scale;
  } else {
    m_world = CachedLocalMatrix();
    m_worldRotation = m_local.rotation;
    m_lossyScale = m_local.scale;
  }
  m_stale = false;
}

glm::mat4 Transform::localToWorldMatrix() const {
  Validate();
  return m_world;
}

glm::mat4 Transform::worldToLocalMatrix() const {
  Validate();
  if (!m_inverseValid) {
    m_inverse = glm::inverse(m_world);
    m_inverseValid = true;
  }
  return m_inverse;
}

// Goes through the parent's matrix only, so a stale transform needn't rebuild its own to answer.
glm::vec3 Transform::position() const {
  if (!m_parent) return m_local.position;
  return glm::vec3(m_parent->localToWorldMatrix() * glm::vec4(m_local.position, 1.0f));
}

void Transform::SetPosition(const glm::vec3& world) {
  if (!m_parent) {
    SetLocalPosition(world);
    return;
  }
  SetLocalPosition(glm::vec3(m_parent->worldToLocalMatrix() * glm::vec4(world, 1.0f)));
}

glm::quat Transform::rotation() const {
  Validate();
  return m_worldRotation;
}

// World is parent times local, so the parent's inverse goes on the left. Normalizing keeps
// rounding from building up over repeated sets.
void Transform::SetRotation(const glm::quat& world) {
  SetLocalRotation(m_parent ? glm::normalize(glm::inverse(m_parent->rotation()) * world)
                            : glm::normalize(world));
}

glm::vec3 Transform::lossyScale() const {
  Validate();
  return m_lossyScale;
}

glm::vec3 Transform::eulerAngles() const { return QuatToEuler(rotation()); }
void Transform::SetEulerAngles(const glm::vec3& degrees) { SetRotation(EulerToQuat(degrees)); }
void Transform::SetLocalEulerAngles(const glm::vec3& degrees) {
  SetLocalRotation(EulerToQuat(degrees));
}

void Transform::SetForward(const glm::vec3& dir) {
  // Too short to give a heading; LookRotation would divide by a length near zero. The old rotation
  // stays.
  if (glm::length(dir) < 1e-6f) return;
  SetRotation(LookRotation(dir));
}

glm::vec3 Transform::TransformPoint(const glm::vec3& local) const {
  return glm::vec3(localToWorldMatrix() * glm::vec4(local, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world) const {
  return glm::vec3(worldToLocalMatrix() * glm::vec4(world, 1.0f));
}

void Transform::LookAt(const glm::vec3& target, const glm::vec3& worldUp) {
  glm::vec3 d = target - position();
  if (glm::length(d) < 1e-6f) return;
  SetRotation(LookRotation(d, worldUp));
}

// The new turn is multiplied on the right, so it goes about the transform's own axes; on the left
// it would go about the parent's.
void Transform::Rotate(const glm::vec3& eulerDegrees) {
  SetLocalRotation(glm::normalize(m_local.rotation * EulerToQuat(eulerDegrees)));
}

// Empty steps and "." are skipped, ".." goes up, and an empty path gives this transform. Among
// siblings of one name the first wins with no going back: "A/B" is null if only a second A holds
// B.
Transform* Transform::Find(std::string_view path) const {
  const Transform* cur = this;
  while (!path.empty()) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    if (part.empty() || part == ".") continue;
    const Transform* next = nullptr;
    if (part == "..") {
      next = cur->m_parent;
    } else {
      for (Transform* c : cur->m_children)
        if (c->m_owner && c->m_owner->name == part) {
          next = c;
          break;
        }
    }
    if (!next) return nullptr;
    cur = next;
  }
  return const_cast<Transform*>(cur);
}

std::string Transform::PathFrom(const Transform* root) const {
  std::string path;
  for (const Transform* t = this; t && t != root; t = t->m_parent)
    path = path.empty() ? t->m_owner->name : t->m_owner->name + "/" + path;
  return path;
}

glm::quat EulerToQuat(const glm::vec3& degrees) {
  glm::vec3 r = glm::radians(degrees);
  glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
  glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
  glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
  return glm::normalize(qy * qx * qz);
}

glm::vec3 QuatToEuler(const glm::quat& qIn) {
  // Inverse of y * x * z: read the angles off the rotation matrix.
  glm::mat3 m = glm::mat3_cast(glm::normalize(qIn));
  // glm indexes column first, so this is row 1 of column 2, which is -sin(x) for y * x * z.
  // Rounding can push it just past 1, where asin gives NaN, hence the clamp.
  float sx = -m[2][1];
  sx = std::clamp(sx, -1.0f, 1.0f);
  float x = std::asin(sx);
  float y, z;
  if (std::abs(sx) < 0.9999f) {
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    // Near x = 90 or -90 degrees, y and z turn about the same axis and can't be told apart, so y
    // takes the whole turn: (90, 30, 10) reads back as (90, 20, 0), the same rotation.
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0;
  }
  glm::vec3 e = glm::degrees(glm::vec3(x, y, z));
  for (int i = 0; i < 3; ++i) {
    // Brings each angle into 0..360: -90 becomes 270.
    e[i] = std::fmod(e[i], 360.0f);
    if (e[i] < 0) e[i] += 360.0f;
  }
  return e;
}

float Angle(const glm::quat& a, const glm::quat& b) {
  // q and -q are the same rotation, hence the absolute value. The dot is the cosine of half the
  // angle: 0.7071 gives 45, doubled to 90 degrees.
  float d = std::min(std::abs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.0f);
  return glm::degrees(2.0f * std::acos(d));
}

glm::quat RotateTowards(const glm::quat& from, const glm::quat& to, float maxDegrees) {
  float angle = Angle(from, to);
  if (angle <= 1e-4f) return to;
  // The share of the way to go: 30 of 90 degrees gives a third. The test above keeps a zero angle
  // out of the division.
  float t = std::min(1.0f, maxDegrees / angle);
  return glm::normalize(glm::slerp(from, to, t));
}

glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& up) {
  glm::vec3 f = glm::normalize(forward);
  glm::vec3 u = up;
  // An up parallel to forward leaves the cross product without a direction, so another axis stands
  // in: looking straight up takes +z.
  if (std::abs(glm::dot(f, glm::normalize(u))) > 0.9999f)
    u = std::abs(f.z) < 0.9f ? glm::vec3(0, 0, 1) : glm::vec3(1, 0, 0);
  glm::vec3 r = glm::normalize(glm::cross(u, f));
  glm::vec3 realUp = glm::cross(f, r);
  glm::mat3 m(r, realUp, f);
  return glm::normalize(glm::quat_cast(m));
}

glm::vec3 MoveTowards(const glm::vec3& current, const glm::vec3& target, float maxDelta) {
  glm::vec3 d = target - current;
  float len = glm::length(d);
  // Lands exactly on the target instead of overshooting; the second test keeps a zero length out
  // of the division even for a negative `maxDelta`.
  if (len <= maxDelta || len < 1e-9f) return target;
  return current + d / len * maxDelta;
}

}  // namespace eng
