#pragma once
// Position, rotation and scale with a parent chain. World values are cached and the local
// values are written only through setters, which mark the transform and everything below it
// stale, so reading a world value is a flag test. A transform that is up to date has up-to-date
// ancestors (bringing one up to date brings its parent up first), so marking stops at the first
// stale transform: everything below that one is already stale. The matrix products and inverses
// run only after a change, each one product on the parent's world values: the numbers of a walk
// from the root down.
//
// Axes: y is up and a transform's forward is its local +z, right its local +x.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace eng {

class GameObject;

class Transform {
 public:
  explicit Transform(GameObject* owner) : m_owner(owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject* gameObject() const { return m_owner; }
  Transform* parent() const { return m_parent; }
  const std::vector<Transform*>& children() const { return m_children; }
  int childCount() const { return int(m_children.size()); }
  Transform* GetChild(int i) const { return m_children.at(size_t(i)); }
  int GetSiblingIndex() const;

  // Keeps the world position, rotation and scale when `worldPositionStays` (the default).
  void SetParent(Transform* parent, bool worldPositionStays = true);
  bool IsChildOf(const Transform* other) const;

  const glm::vec3& localPosition() const { return m_local.position; }
  const glm::quat& localRotation() const { return m_local.rotation; }
  const glm::vec3& localScale() const { return m_local.scale; }
  void SetLocalPosition(const glm::vec3& v);
  void SetLocalRotation(const glm::quat& q);
  void SetLocalScale(const glm::vec3& v);

  glm::vec3 position() const;
  void SetPosition(const glm::vec3& world);
  glm::quat rotation() const;
  void SetRotation(const glm::quat& world);
  glm::vec3 lossyScale() const;
  glm::vec3 eulerAngles() const;  // degrees
  void SetEulerAngles(const glm::vec3& degrees);
  void SetLocalEulerAngles(const glm::vec3& degrees);

  glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }
  glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }
  glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }
  void SetForward(const glm::vec3& dir);

  glm::mat4 localMatrix() const;
  glm::mat4 localToWorldMatrix() const;
  glm::mat4 worldToLocalMatrix() const;
  // Changes whenever this transform's world values may have changed (its own local fields,
  // an ancestor's, or its parent). Never 0; lets callers cache what they derive from it.
  uint64_t WorldVersion() const {
    Validate();
    return m_version;
  }
  glm::vec3 TransformPoint(const glm::vec3& local) const;
  glm::vec3 InverseTransformPoint(const glm::vec3& world) const;
  glm::vec3 TransformDirection(const glm::vec3& local) const { return rotation() * local; }
  glm::vec3 InverseTransformDirection(const glm::vec3& world) const {
    return glm::inverse(rotation()) * world;
  }

  // Turns so that forward points at `target`, keeping `worldUp` as up as far as possible.
  void LookAt(const glm::vec3& target, const glm::vec3& worldUp = glm::vec3(0, 1, 0));
  void Translate(const glm::vec3& world) { SetPosition(position() + world); }
  void Rotate(const glm::vec3& eulerDegrees);

  // Child by name path ("Seat/Point"); null when any step is missing.
  Transform* Find(std::string_view path) const;
  // The path of names from `root` (exclusive) down to this transform.
  std::string PathFrom(const Transform* root) const;

 private:
  friend class GameObject;
  friend class Scene;
  void DetachChild(Transform* child);
  void Validate() const {
    if (m_stale) Rebuild();
  }
  void Rebuild() const;
  void MarkStale();       // the local values changed
  void MarkChainStale();  // the world values may have changed
  const glm::mat4& CachedLocalMatrix() const;

  struct Locals {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 scale{1.0f};
  };

  GameObject* m_owner;
  Transform* m_parent = nullptr;
  std::vector<Transform*> m_children;
  Locals m_local;

  mutable bool m_stale = true;       // world values need rebuilding
  mutable bool m_localStale = true;  // m_localMatrix needs rebuilding
  mutable bool m_inverseValid = false;
  mutable uint64_t m_version = 0;
  mutable glm::mat4 m_localMatrix{1.0f};
  mutable glm::mat4 m_world{1.0f};
  mutable glm::mat4 m_inverse{1.0f};
  mutable glm::quat m_worldRotation{1.0f, 0.0f, 0.0f, 0.0f};
  mutable glm::vec3 m_lossyScale{1.0f};
};

// Euler angles in degrees, applied in the order z, x, y like the editor the stages were
// designed in.
glm::quat EulerToQuat(const glm::vec3& degrees);
glm::vec3 QuatToEuler(const glm::quat& q);
// Rotates `from` towards `to` by at most `maxDegrees`.
glm::quat RotateTowards(const glm::quat& from, const glm::quat& to, float maxDegrees);
// Rotation whose forward (+z) is `forward` and whose up is as close to `up` as possible.
glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& up = glm::vec3(0, 1, 0));
float Angle(const glm::quat& a, const glm::quat& b);  // degrees
glm::vec3 MoveTowards(const glm::vec3& current, const glm::vec3& target, float maxDelta);

}  // namespace eng
