// The order opaque shapes are drawn in: nearest first, judged by the farthest corner of each
// shape's bounds, so the floor and what reaches far come after what stands in front of them.
#include "render/scene_pass.h"

#include <algorithm>

#include <gtest/gtest.h>
#include <glm/gtc/matrix_transform.hpp>

namespace render {
namespace {

// One fixed camera for the whole file, above the floor and looking down towards negative z, so a
// smaller z means farther away.
glm::mat4 ViewProj() {
  Camera camera = Camera::LookAt({0.0f, 6.0f, 8.0f}, {0.0f, 0.5f, 0.0f});
  return camera.Projection(16.0f / 9.0f) * camera.View();
}

// Applied to a point from right to left: scale first, then turn, then move, so the size follows
// the shape's own axes.
glm::mat4 Model(glm::vec3 at, float turnDegrees, glm::vec3 axis, glm::vec3 size) {
  glm::mat4 m = glm::translate(glm::mat4(1.0f), at);
  m = glm::rotate(m, glm::radians(turnDegrees), axis);
  return glm::scale(m, size);
}

// Every corner of the bounds, projected: the largest clip w is what the sort must see.
float FarthestCorner(const glm::mat4& model, glm::vec3 half, const glm::mat4& viewProj) {
  // Starts far below zero because corners behind the camera have negative w; starting at 0 would
  // give a wrong answer for the last case below.
  float farthest = -1e30f;
  for (int c = 0; c < 8; ++c) {
    // The three bits of c pick the sign on each axis: c = 5 gives +x, -y, +z.
    glm::vec3 corner((c & 1) ? half.x : -half.x, (c & 2) ? half.y : -half.y, (c & 4) ? half.z : -half.z);
    farthest = std::max(farthest, (viewProj * model * glm::vec4(corner, 1.0f)).w);
  }
  return farthest;
}

TEST(ShapeOrder, FarthestDepthIsTheFarthestCornerOfTheBoundsUnderAnyModel) {
  struct Case {
    const char* what;
    glm::mat4 model;
    glm::vec3 half;
  };
  // The slanted axis mixes all three model axes into the depth, which an upright turn cannot do.
  const glm::vec3 up(0, 1, 0), tilted = glm::normalize(glm::vec3(1, 2, -1));
  const Case cases[] = {
      {"a unit box at the origin", Model({0, 0, 0}, 0, up, glm::vec3(1)), glm::vec3(0.5f)},
      {"the floor, wide and flat", Model({0, 0, 0}, 0, up, {26, 0.1f, 19}), glm::vec3(0.5f)},
      {"a wall turned to reach towards the camera", Model({-6, 1, 0}, 90, up, {12, 2, 0.3f}), glm::vec3(0.5f)},
      {"a crate turned about a slanted axis", Model({2, 0.5f, 3}, 37, tilted, {1, 0.6f, 2}), glm::vec3(0.5f)},
      {"a capsule, taller than its unit box", Model({1, 1, -2}, 15, up, {0.6f, 0.8f, 0.6f}), {0.5f, 1.0f, 0.5f}},
      {"behind the camera", Model({0, 6, 14}, 0, up, glm::vec3(2)), glm::vec3(0.5f)},
  };
  const glm::mat4 viewProj = ViewProj();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_NEAR(FarthestDepth(c.model, c.half, viewProj), FarthestCorner(c.model, c.half, viewProj), 1e-3f);
  }
}

TEST(ShapeOrder, WhatStandsOnTheFloorAndBeforeTheBackWallComesFirst) {
  const glm::mat4 viewProj = ViewProj();
  const glm::vec3 up(0, 1, 0), half(0.5f);
  // The farthest corners come out near 7.1 for the table, 17.0 for the crate, 17.88 for the floor
  // and 17.90 for the wall. Sorting by centres would put the floor, at about 10, before the crate
  // at about 16.
  const float floor = FarthestDepth(Model({0, -0.05f, 0}, 0, up, {26, 0.1f, 19}), half, viewProj);
  const float table = FarthestDepth(Model({3, 0.4f, 4}, 0, up, {2, 0.8f, 1}), half, viewProj);
  const float backWall = FarthestDepth(Model({0, 1.5f, -9.5f}, 0, up, {26, 3, 0.2f}), half, viewProj);
  const float crateByTheWall = FarthestDepth(Model({0, 0.5f, -8}, 0, up, glm::vec3(1)), half, viewProj);
  EXPECT_LT(table, floor);
  EXPECT_LT(crateByTheWall, backWall);
  EXPECT_LT(table, crateByTheWall);
}

}  // namespace
}  // namespace render
