#pragma once
// The unit meshes behind each ShapeKind, built on the CPU (no GL needed, so tests can check
// them). Triangles wind counter-clockwise seen from outside, which back-face culling relies on.
#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

#include "render/draw_list.h"

namespace render {

struct MeshVertex {
  glm::vec3 position;
  glm::vec3 normal;
};

struct MeshData {
  std::vector<MeshVertex> vertices;
  std::vector<std::uint16_t> indices;
};

MeshData BuildMesh(ShapeKind kind);

}  // namespace render
