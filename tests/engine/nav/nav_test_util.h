#pragma once
// Geometry helpers shared by the navigation tests. The box tests work in the box's own frame,
// computed with glm's rotation so that they check the mesh's yaw convention independently.
#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/trigonometric.hpp>

#include "engine/nav/nav_mesh.h"


namespace nav_test {

inline glm::quat Yaw(float degrees) {
  return glm::angleAxis(glm::radians(degrees), glm::vec3(0.0f, 1.0f, 0.0f));
}

// A square floor at height 0 centred on the origin.
inline eng::NavBuildInput SquareFloor(float halfSize, std::vector<eng::NavBox> obstacles = {}) {
  eng::NavBuildInput input;
  input.floors.push_back({glm::vec3(0.0f), glm::vec2(halfSize), 0.0f});
  input.obstacles = std::move(obstacles);
  return input;
}

// p in the box's frame, on the ground plane.
inline glm::vec2 BoxLocal(const eng::NavBox& box, glm::vec3 p) {
  const glm::vec3 local = glm::inverse(Yaw(box.yawDegrees)) * (p - box.centre);
  return {local.x, local.z};
}

// Whether the segment a-b passes through the box's footprint grown by `grow` on every side
// (slab test in the box's frame).
inline bool SegmentEntersBox(glm::vec3 a, glm::vec3 b, const eng::NavBox& box, float grow) {
  const glm::vec2 p = BoxLocal(box, a);
  const glm::vec2 d = BoxLocal(box, b) - p;
  const glm::vec2 half(box.halfExtents.x + grow, box.halfExtents.z + grow);
  float t0 = 0.0f;
  float t1 = 1.0f;
  for (int axis = 0; axis < 2; ++axis) {
    if (std::abs(d[axis]) < 1e-9f) {
      if (std::abs(p[axis]) >= half[axis]) return false;
      continue;
    }
    float lo = (-half[axis] - p[axis]) / d[axis];
    float hi = (half[axis] - p[axis]) / d[axis];
    if (lo > hi) std::swap(lo, hi);
    t0 = std::max(t0, lo);
    t1 = std::min(t1, hi);
    if (t0 >= t1) return false;
  }
  return true;
}

inline bool PathEntersBox(const std::vector<glm::vec3>& path, const eng::NavBox& box, float grow) {
  for (std::size_t i = 1; i < path.size(); ++i) {
    if (SegmentEntersBox(path[i - 1], path[i], box, grow)) return true;
  }
  return false;
}

inline float PathLength(const std::vector<glm::vec3>& path) {
  float total = 0.0f;
  for (std::size_t i = 1; i < path.size(); ++i) total += glm::distance(path[i - 1], path[i]);
  return total;
}

inline float GroundDistance(glm::vec3 a, glm::vec3 b) {
  return glm::length(glm::vec2(a.x - b.x, a.z - b.z));
}

}  // namespace nav_test
