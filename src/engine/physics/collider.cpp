#include "engine/physics/collider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/physics/physics.h"
#include "engine/templates/field_reader.h"

namespace eng {

void Collider::Read(FieldReader& r) {
  std::string shapeName;
  if (r.Field("shape", shapeName)) {
    if (shapeName == "Box") shape = ColliderShape::Box;
    else if (shapeName == "Sphere") shape = ColliderShape::Sphere;
    else if (shapeName == "Capsule") shape = ColliderShape::Capsule;
    else r.Fail("shape", "expected \"Box\", \"Sphere\" or \"Capsule\", got \"" + shapeName + "\"");
  }
  r.Field("isTrigger", isTrigger);
  r.Field("center", center);
  r.Field("size", size);
  r.Field("radius", radius);
  r.Field("height", height);
}

void Collider::OnEnable() { scene().physics().Add(this); }
void Collider::OnDisable() { scene().physics().Remove(this); }

Collider::WorldShape Collider::World() const {
  const Transform& t = gameObject()->transform();
  WorldShape w{};
  w.shape = shape;
  glm::mat4 m = t.localToWorldMatrix();
  w.center = glm::vec3(m * glm::vec4(center, 1.0f));
  glm::vec3 sx = glm::vec3(m[0]), sy = glm::vec3(m[1]), sz = glm::vec3(m[2]);
  glm::vec3 scale(glm::length(sx), glm::length(sy), glm::length(sz));
  w.axes = glm::mat3(scale.x > 0 ? sx / scale.x : glm::vec3(1, 0, 0),
                     scale.y > 0 ? sy / scale.y : glm::vec3(0, 1, 0),
                     scale.z > 0 ? sz / scale.z : glm::vec3(0, 0, 1));
  w.halfExtents = glm::abs(size * scale) * 0.5f;
  float maxXZ = std::max(std::abs(scale.x), std::abs(scale.z));
  float maxAll = std::max(maxXZ, std::abs(scale.y));
  if (shape == ColliderShape::Sphere) {
    w.radius = radius * maxAll;
    w.segA = w.segB = w.center;
  } else if (shape == ColliderShape::Capsule) {
    w.radius = radius * maxXZ;
    float half = std::max(0.0f, height * std::abs(scale.y) * 0.5f - w.radius);
    w.segA = w.center - w.axes[1] * half;
    w.segB = w.center + w.axes[1] * half;
  } else {
    w.radius = 0;
    w.segA = w.segB = w.center;
  }
  return w;
}

namespace {

float PointBoxDistance(const glm::vec3& p, const Collider::WorldShape& box) {
  glm::vec3 d = p - box.center;
  float sq = 0;
  for (int i = 0; i < 3; ++i) {
    float v = glm::dot(d, box.axes[i]);
    float excess = std::abs(v) - box.halfExtents[i];
    if (excess > 0) sq += excess * excess;
  }
  return std::sqrt(sq);
}

// Distance from a segment to a box; the distance along the segment is convex, so a ternary
// search finds its minimum.
float SegmentBoxDistance(const glm::vec3& a, const glm::vec3& b, const Collider::WorldShape& box) {
  float lo = 0, hi = 1;
  for (int i = 0; i < 40; ++i) {
    float m1 = lo + (hi - lo) / 3, m2 = hi - (hi - lo) / 3;
    if (PointBoxDistance(a + (b - a) * m1, box) < PointBoxDistance(a + (b - a) * m2, box))
      hi = m2;
    else
      lo = m1;
  }
  return PointBoxDistance(a + (b - a) * ((lo + hi) * 0.5f), box);
}

float SegmentSegmentDistance(const glm::vec3& p1, const glm::vec3& q1, const glm::vec3& p2,
                             const glm::vec3& q2) {
  glm::vec3 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
  float a = glm::dot(d1, d1), e = glm::dot(d2, d2), f = glm::dot(d2, r);
  float s, t;
  const float eps = 1e-9f;
  if (a <= eps && e <= eps) return glm::length(r);
  if (a <= eps) {
    s = 0;
    t = std::clamp(f / e, 0.0f, 1.0f);
  } else {
    float c = glm::dot(d1, r);
    if (e <= eps) {
      t = 0;
      s = std::clamp(-c / a, 0.0f, 1.0f);
    } else {
      float b = glm::dot(d1, d2), denom = a * e - b * b;
      s = denom > eps ? std::clamp((b * f - c * e) / denom, 0.0f, 1.0f) : 0.0f;
      t = (b * s + f) / e;
      if (t < 0) {
        t = 0;
        s = std::clamp(-c / a, 0.0f, 1.0f);
      } else if (t > 1) {
        t = 1;
        s = std::clamp((b - c) / a, 0.0f, 1.0f);
      }
    }
  }
  return glm::length((p1 + d1 * s) - (p2 + d2 * t));
}

}  // namespace

bool Overlaps(const Collider::WorldShape& a, const Collider::WorldShape& b) {
  const bool aBox = a.shape == ColliderShape::Box, bBox = b.shape == ColliderShape::Box;
  if (aBox && bBox) {
    // Rare here (characters are capsules): treat the second box by its centre and extents
    // projected on the first box's axes.
    glm::vec3 d = b.center - a.center;
    for (int i = 0; i < 3; ++i) {
      float reach = a.halfExtents[i];
      for (int j = 0; j < 3; ++j) reach += std::abs(glm::dot(a.axes[i], b.axes[j])) * b.halfExtents[j];
      if (std::abs(glm::dot(d, a.axes[i])) > reach) return false;
    }
    return true;
  }
  if (aBox) return SegmentBoxDistance(b.segA, b.segB, a) <= b.radius;
  if (bBox) return SegmentBoxDistance(a.segA, a.segB, b) <= a.radius;
  return SegmentSegmentDistance(a.segA, a.segB, b.segA, b.segB) <= a.radius + b.radius;
}

}  // namespace eng
