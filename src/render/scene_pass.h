#pragma once
// The 3D part of a frame: lit shapes (one instanced draw per kind), the shadow blobs under them
// and the world billboards. Each pass owns its GL objects; all need a current context.
#include <array>
#include <string>
#include <utility>
#include <vector>

#include <glm/mat4x4.hpp>

#include "render/draw_list.h"
#include "render/gl.h"
#include "render/textures.h"

namespace render {

struct PassStats {
  int drawCalls = 0;
  int instances = 0;
};

class ShapePass {
 public:
  ShapePass() = default;
  ~ShapePass();
  ShapePass(const ShapePass&) = delete;
  ShapePass& operator=(const ShapePass&) = delete;

  bool Init(std::string& error);
  // Opaque shapes first, with depth writes; then the blobs and the see-through shapes, which
  // blend over what is already there and must not hide one another.
  void Draw(const DrawList& list, const glm::mat4& viewProj, PassStats& stats);

 private:
  struct Instance {
    glm::mat4 model;
    glm::vec3 normal0, normal1, normal2;
    glm::vec4 color;
  };
  struct KindMesh {
    GLuint vao = 0, vertexBuffer = 0, indexBuffer = 0, instanceBuffer = 0;
    GLsizei indexCount = 0;
    std::vector<Instance> opaque, translucent;
    std::vector<std::pair<float, std::size_t>> order;  // (farthest depth, opaque index)
    std::vector<Instance> sorted;
  };
  void SortNearestFirst(KindMesh& mesh, const glm::vec3& halfExtent, const glm::mat4& viewProj);
  void DrawInstances(KindMesh& mesh, const std::vector<Instance>& instances, PassStats& stats);
  void DrawBlobs(const DrawList& list, const glm::mat4& viewProj, PassStats& stats);

  GLuint m_program = 0;
  GLint m_viewProj = -1, m_toLight = -1, m_lightColor = -1, m_ambient = -1;
  std::array<KindMesh, std::size_t(ShapeKind::Count)> m_meshes{};

  GLuint m_blobProgram = 0, m_blobVao = 0, m_blobQuad = 0, m_blobInstances = 0;
  GLint m_blobViewProj = -1, m_blobGroundY = -1, m_blobOpacity = -1;
  std::vector<glm::vec4> m_blobs;
};

class BillboardPass {
 public:
  BillboardPass() = default;
  ~BillboardPass();
  BillboardPass(const BillboardPass&) = delete;
  BillboardPass& operator=(const BillboardPass&) = delete;

  bool Init(std::string& error);
  void Draw(const DrawList& list, const glm::mat4& viewProj, TextureCache& textures,
            PassStats& stats);

 private:
  struct Vertex {
    glm::vec3 position;
    glm::vec2 uv;
    glm::vec4 color;
  };
  struct Run {
    GLuint texture;
    bool onTop;
    GLsizei first, count;
  };
  GLuint m_program = 0, m_vao = 0, m_vertexBuffer = 0, m_indexBuffer = 0;
  GLint m_viewProj = -1, m_textured = -1;
  std::size_t m_indexCapacity = 0;
  std::vector<Vertex> m_vertices;
  std::vector<Run> m_runs;
};

// How far from the camera the farthest corner of a shape's bounds (its mesh's half extent
// under `model`) lies: the clip w of `viewProj`, which grows with distance. Opaque shapes are
// drawn in increasing order of it: the floor and the back walls, which reach far, come after
// what stands in front of them, so the depth test (early, on a software rasteriser too) throws
// their hidden pixels away before they are shaded.
float FarthestDepth(const glm::mat4& model, const glm::vec3& halfExtent, const glm::mat4& viewProj);

// Index buffer contents for `quads` quads of four vertices each (0,1,2, 0,2,3, ...).
std::vector<std::uint32_t> QuadIndices(std::size_t quads);

}  // namespace render
