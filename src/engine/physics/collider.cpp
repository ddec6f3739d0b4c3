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

const Collider::WorldShape& Collider::World() const {
  const Transform& t = gameObject()->transform();
  const uint64_t version = t.WorldVersion();
  const Params params{shape, center, size, radius, height};
  if (version == m_worldVersion && params.shape == m_worldParams.shape &&
      params.center == m_worldParams.center && params.size == m_worldParams.size &&
      params.radius == m_worldParams.radius && params.height == m_worldParams.height)
    return m_world;
  m_worldVersion = version;
  m_worldParams = params;
  WorldShape& w = m_world;
  w = WorldShape{};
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
  m_bounds = BoundsOf(w);
  return w;
}

Bounds BoundsOf(const Collider::WorldShape& s) {
  glm::vec3 lo, hi;
  if (s.shape == ColliderShape::Box) {
    // The overlap test takes the box as the points whose offsets project within the half
    // extents on its axes. Under a turned child of an unevenly scaled parent those axes are not
    // square to each other, and that region reaches further than the axes times the extents:
    // its reach comes from the inverse of the projection.
    const glm::mat3 project = glm::transpose(s.axes);
    const float det = glm::determinant(project);
    if (!(std::abs(det) > 1e-6f)) return Bounds{glm::vec3(-1e30f), glm::vec3(1e30f)};
    const glm::mat3 back = glm::inverse(project);
    glm::vec3 reach(0.0f);
    for (int i = 0; i < 3; ++i) reach += glm::abs(back[i]) * s.halfExtents[i];
    lo = s.center - reach;
    hi = s.center + reach;
  } else {
    const float r = std::abs(s.radius);
    lo = glm::min(s.segA, s.segB) - r;
    hi = glm::max(s.segA, s.segB) + r;
  }
  // Generous next to float rounding, tiny next to any volume in a stage.
  const glm::vec3 pad = 1e-3f + (glm::abs(lo) + glm::abs(hi)) * 1e-5f;
  return Bounds{lo - pad, hi + pad};
}

namespace {

// Squared distance from the segment a..b to a box, exactly. In the box's frame each axis
// contributes the square of how far the point lies outside the slab; along the segment that is
// a piecewise quadratic whose pieces change where the segment crosses a face plane, so the
// minimum is at a piece's vertex or at a break point.
float SegmentBoxDistanceSq(const glm::vec3& a, const glm::vec3& b, const Collider::WorldShape& box) {
  glm::vec3 p0, d;
  for (int i = 0; i < 3; ++i) {
    p0[i] = glm::dot(a - box.center, box.axes[i]);
    d[i] = glm::dot(b - a, box.axes[i]);
  }
  const glm::vec3& h = box.halfExtents;
  float breaks[8];
  int n = 0;
  breaks[n++] = 0.0f;
  for (int i = 0; i < 3; ++i) {
    if (d[i] == 0.0f) continue;
    for (float face : {-h[i], h[i]}) {
      float t = (face - p0[i]) / d[i];
      if (t > 0.0f && t < 1.0f) breaks[n++] = t;
    }
  }
  breaks[n++] = 1.0f;
  std::sort(breaks, breaks + n);
  auto distSq = [&](float t) {
    float sq = 0;
    for (int i = 0; i < 3; ++i) {
      float excess = std::abs(p0[i] + d[i] * t) - h[i];
      if (excess > 0) sq += excess * excess;
    }
    return sq;
  };
  float best = distSq(0.0f);
  for (int k = 0; k + 1 < n; ++k) {
    const float lo = breaks[k], hi = breaks[k + 1];
    best = std::min(best, distSq(hi));
    if (hi <= lo) continue;
    // Inside one piece every axis is wholly below, inside or above its slab: the squared
    // distance is A t^2 + B t + C there, lowest at -B / 2A.
    const float mid = 0.5f * (lo + hi);
    float A = 0, B = 0;
    for (int i = 0; i < 3; ++i) {
      float v = p0[i] + d[i] * mid;
      float off = v > h[i] ? p0[i] - h[i] : v < -h[i] ? p0[i] + h[i] : 0.0f;
      if (v > h[i] || v < -h[i]) {
        A += d[i] * d[i];
        B += 2.0f * d[i] * off;
      }
    }
    if (A > 0) {
      float t = -B / (2.0f * A);
      if (t > lo && t < hi) best = std::min(best, distSq(t));
    }
  }
  return best;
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
  if (aBox) return b.radius >= 0 && SegmentBoxDistanceSq(b.segA, b.segB, a) <= b.radius * b.radius;
  if (bBox) return a.radius >= 0 && SegmentBoxDistanceSq(a.segA, a.segB, b) <= a.radius * a.radius;
  return SegmentSegmentDistance(a.segA, a.segB, b.segA, b.segB) <= a.radius + b.radius;
}

}  // namespace eng
