#include "render/mesh.h"

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

namespace render {
namespace {

TEST(Mesh, EveryKindIsClosedOverItsUnitBoundsAndWindsOutward) {
  for (int k = 0; k < int(ShapeKind::Count); ++k) {
    ShapeKind kind = ShapeKind(k);
    SCOPED_TRACE("shape kind " + std::to_string(k));
    MeshData mesh = BuildMesh(kind);
    ASSERT_FALSE(mesh.indices.empty());
    ASSERT_EQ(mesh.indices.size() % 3, 0u);
    glm::vec3 limit(0.5f);
    if (kind == ShapeKind::Capsule) limit.y = 1.0f;
    if (kind == ShapeKind::Torus) limit.y = 0.125f;
    glm::vec3 lo(1e9f), hi(-1e9f);
    for (const MeshVertex& v : mesh.vertices) {
      EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-4f);
      lo = glm::min(lo, v.position);
      hi = glm::max(hi, v.position);
    }
    // Sizes are the model matrix's scale only if each mesh spans its bounds exactly.
    for (int axis = 0; axis < 3; ++axis) {
      if (kind == ShapeKind::Plane && axis == 1) continue;
      EXPECT_NEAR(hi[axis], limit[axis], 1e-3f) << "axis " << axis;
      EXPECT_NEAR(lo[axis], -limit[axis], 1e-3f) << "axis " << axis;
    }
    int inward = 0;
    for (std::size_t i = 0; i < mesh.indices.size(); i += 3) {
      ASSERT_LT(mesh.indices[i + 2], mesh.vertices.size());
      const MeshVertex& a = mesh.vertices[mesh.indices[i]];
      const MeshVertex& b = mesh.vertices[mesh.indices[i + 1]];
      const MeshVertex& c = mesh.vertices[mesh.indices[i + 2]];
      glm::vec3 face = glm::cross(b.position - a.position, c.position - a.position);
      if (glm::length(face) < 1e-7f) continue;  // pole triangles collapse to a line
      // Back-face culling keeps counter-clockwise triangles; they must agree with the normals.
      if (glm::dot(face, a.normal + b.normal + c.normal) <= 0.0f) ++inward;
    }
    EXPECT_EQ(inward, 0);
  }
}

}  // namespace
}  // namespace render
