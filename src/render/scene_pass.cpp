/*
 * Turns a DrawList into GL draws in two passes that keep their buffers and scratch vectors between
 * frames. ShapePass sorts shapes into opaque and translucent instances per kind, then draws the
 * opaque ones, the shadow blobs and the translucent ones in that order. BillboardPass builds
 * camera-facing quads on the CPU and splits them into runs that can share a draw call. Billboards
 * are tested against the depth the opaque shapes wrote, so they have to be drawn afterwards. Each
 * pass needs a successful Init() before its Draw().
 */
#include "render/scene_pass.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "render/mesh.h"
#include "render/shader.h"
#include "render/shader_sources.h"

namespace render {
namespace {

// With a buffer bound, GL takes the pointer argument as a byte offset into it.
void* Offset(std::size_t bytes) { return reinterpret_cast<void*>(bytes); }

// Of the 8-bit alpha levels only 255 counts as opaque: 254/255 is about 0.996, already below the
// limit.
bool IsTranslucent(const Color& color) { return color.a < 0.999f; }

// The box each unit mesh fits in (see BuildMesh): the capsule's rounded ends stand out of it.
glm::vec3 HalfExtent(ShapeKind kind) {
  // The capsule is a sphere of radius 0.5 whose halves are moved 0.5 up and down, so it reaches y
  // = 1 and -1.
  return kind == ShapeKind::Capsule ? glm::vec3(0.5f, 1.0f, 0.5f) : glm::vec3(0.5f);
}

}  // namespace

float FarthestDepth(const glm::mat4& model, const glm::vec3& halfExtent, const glm::mat4& viewProj) {
  // glm indexes by column first, so this gathers the fourth row of the matrix. Its dot product
  // with a world position is that point's clip w.
  const glm::vec4 depthRow(viewProj[0][3], viewProj[1][3], viewProj[2][3], viewProj[3][3]);
  const glm::vec3 axis(depthRow);
  // Each scaled axis of the box around the mesh adds its reach, whichever way it points.
  float reach = 0.0f;
  // For a box scaled (2, 1, 4) and viewed straight along its z axis, x and y add nothing and z
  // adds 0.5 * 4 = 2. If its centre lies at w = 10, the result is 12.
  for (int i = 0; i < 3; ++i) reach += halfExtent[i] * std::abs(glm::dot(axis, glm::vec3(model[i])));
  return glm::dot(depthRow, model[3]) + reach;
}

// Quad 1 gives 4,5,6, 4,6,7. The pattern depends only on the quad's number, so a buffer made for
// many quads also serves any smaller count.
std::vector<std::uint32_t> QuadIndices(std::size_t quads) {
  std::vector<std::uint32_t> indices;
  indices.reserve(quads * 6);
  for (std::size_t q = 0; q < quads; ++q) {
    auto base = std::uint32_t(q * 4);
    indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
  }
  return indices;
}

// Deleting the name 0 is ignored by GL, so a pass whose Init() stopped halfway, or never ran, can
// be destroyed too.
ShapePass::~ShapePass() {
  for (KindMesh& mesh : m_meshes) {
    GLuint buffers[] = {mesh.vertexBuffer, mesh.indexBuffer, mesh.instanceBuffer};
    glDeleteBuffers(3, buffers);
    glDeleteVertexArrays(1, &mesh.vao);
  }
  GLuint buffers[] = {m_blobQuad, m_blobInstances};
  glDeleteBuffers(2, buffers);
  glDeleteVertexArrays(1, &m_blobVao);
  glDeleteProgram(m_program);
  glDeleteProgram(m_blobProgram);
}

bool ShapePass::Init(std::string& error) {
  m_program = BuildProgram("shape", glsl::kShapeVertex, glsl::kShapeFragment, error);
  if (m_program == 0) return false;
  m_viewProj = glGetUniformLocation(m_program, "u_viewProj");
  m_toLight = glGetUniformLocation(m_program, "u_toLight");
  m_lightColor = glGetUniformLocation(m_program, "u_lightColor");
  m_ambient = glGetUniformLocation(m_program, "u_ambient");

  for (std::size_t kind = 0; kind < m_meshes.size(); ++kind) {
    MeshData data = BuildMesh(ShapeKind(kind));
    KindMesh& mesh = m_meshes[kind];
    mesh.indexCount = GLsizei(data.indices.size());
    glGenVertexArrays(1, &mesh.vao);
    // The vertex array records the attribute setup and the index buffer binding made below, so
    // drawing later only has to bind it.
    glBindVertexArray(mesh.vao);
    glGenBuffers(1, &mesh.vertexBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, mesh.vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(data.vertices.size() * sizeof(MeshVertex)),
                 data.vertices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          Offset(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          Offset(offsetof(MeshVertex, normal)));
    glGenBuffers(1, &mesh.indexBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(data.indices.size() * sizeof(std::uint16_t)),
                 data.indices.data(), GL_STATIC_DRAW);

    glGenBuffers(1, &mesh.instanceBuffer);
    // glVertexAttribPointer captures the buffer bound at that moment, so the instance buffer must
    // be bound before slots 2 to 9 are described. Its storage comes later, in DrawInstances().
    glBindBuffer(GL_ARRAY_BUFFER, mesh.instanceBuffer);
    for (GLuint column = 0; column < 4; ++column) {
      glEnableVertexAttribArray(2 + column);
      // A matrix attribute takes one slot per column: column 2 goes to slot 4 and starts 32 bytes
      // into the model matrix.
      glVertexAttribPointer(2 + column, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                            Offset(offsetof(Instance, model) + column * sizeof(glm::vec4)));
      // A divisor of 1 moves the attribute on once per instance instead of once per vertex.
      glVertexAttribDivisor(2 + column, 1);
    }
    const std::size_t normalOffsets[] = {offsetof(Instance, normal0), offsetof(Instance, normal1),
                                         offsetof(Instance, normal2)};
    for (GLuint column = 0; column < 3; ++column) {
      glEnableVertexAttribArray(6 + column);
      glVertexAttribPointer(6 + column, 3, GL_FLOAT, GL_FALSE, sizeof(Instance),
                            Offset(normalOffsets[column]));
      glVertexAttribDivisor(6 + column, 1);
    }
    glEnableVertexAttribArray(9);
    glVertexAttribPointer(9, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                          Offset(offsetof(Instance, color)));
    glVertexAttribDivisor(9, 1);
  }

  m_blobProgram = BuildProgram("shadow blob", glsl::kBlobVertex, glsl::kBlobFragment, error);
  if (m_blobProgram == 0) return false;
  m_blobViewProj = glGetUniformLocation(m_blobProgram, "u_viewProj");
  m_blobGroundY = glGetUniformLocation(m_blobProgram, "u_groundY");
  m_blobOpacity = glGetUniformLocation(m_blobProgram, "u_opacity");
  glGenVertexArrays(1, &m_blobVao);
  glBindVertexArray(m_blobVao);
  // Two triangles over [-1, 1]^2, wound counter-clockwise seen from above.
  const float corners[] = {-1, 1, 1, 1, 1, -1, -1, 1, 1, -1, -1, -1};
  glGenBuffers(1, &m_blobQuad);
  glBindBuffer(GL_ARRAY_BUFFER, m_blobQuad);
  glBufferData(GL_ARRAY_BUFFER, sizeof(corners), corners, GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
  glGenBuffers(1, &m_blobInstances);
  glBindBuffer(GL_ARRAY_BUFFER, m_blobInstances);
  glEnableVertexAttribArray(1);
  // One vec4 per blob, as filled in by Draw(): centre x, centre z, half size in x, half size in z.
  glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(glm::vec4), nullptr);
  glVertexAttribDivisor(1, 1);
  glBindVertexArray(0);
  return true;
}

// Opaque and translucent instances of a kind go through the same buffer, one call after the other.
// GL runs commands in order, so refilling it does not disturb the draw issued before.
void ShapePass::DrawInstances(KindMesh& mesh, const std::vector<Instance>& instances,
                              PassStats& stats) {
  if (instances.empty() || mesh.indexCount == 0) return;
  glBindVertexArray(mesh.vao);
  glBindBuffer(GL_ARRAY_BUFFER, mesh.instanceBuffer);
  // Re-specifying the whole store each frame lets the driver hand us fresh memory instead of
  // waiting for last frame's draw to finish reading.
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(instances.size() * sizeof(Instance)), instances.data(),
               GL_STREAM_DRAW);
  glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_SHORT, nullptr,
                          GLsizei(instances.size()));
  ++stats.drawCalls;
  stats.instances += int(instances.size());
}

// Sorts small (depth, index) pairs instead of the much larger instances, then copies each instance
// once into its place. Depths 9, 4, 6 give the index order 1, 2, 0. The order holds within one
// kind only, as each kind is a draw of its own.
void ShapePass::SortNearestFirst(KindMesh& mesh, const glm::vec3& halfExtent, const glm::mat4& viewProj) {
  mesh.order.clear();
  for (std::size_t i = 0; i < mesh.opaque.size(); ++i)
    mesh.order.emplace_back(FarthestDepth(mesh.opaque[i].model, halfExtent, viewProj), i);
  // Stable, so shapes at one depth keep the order they were listed in and ties in the depth
  // test go the same way every frame.
  std::stable_sort(mesh.order.begin(), mesh.order.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  mesh.sorted.clear();
  for (const auto& [depth, index] : mesh.order) mesh.sorted.push_back(mesh.opaque[index]);
  // Swapping keeps the storage of both vectors alive for the next frame.
  mesh.opaque.swap(mesh.sorted);
}

void ShapePass::Draw(const DrawList& list, const glm::mat4& viewProj, PassStats& stats) {
  for (KindMesh& mesh : m_meshes) {
    mesh.opaque.clear();
    mesh.translucent.clear();
  }
  m_blobs.clear();
  for (const ShapeInstance& shape : list.shapes) {
    // A skipped shape casts no blob either, and the kind check keeps the index into m_meshes in
    // range.
    if (shape.kind >= ShapeKind::Count || shape.color.a <= 0.0f) continue;
    // The inverse transpose keeps normals perpendicular to the surface under uneven scaling: with
    // a scale of (2, 1, 1) the normal (1, 1, 0) becomes (0.5, 1, 0). Its length is not preserved.
    glm::mat3 normal = glm::inverseTranspose(glm::mat3(shape.model));
    Instance instance{shape.model, normal[0], normal[1], normal[2], shape.color};
    KindMesh& mesh = m_meshes[std::size_t(shape.kind)];
    (IsTranslucent(shape.color) ? mesh.translucent : mesh.opaque).push_back(instance);
    if (shape.shadowBlob) {
      // Half the world-space footprint of the unit cube under this matrix, enlarged
      // so the blob peeks out around the base.
      const glm::mat4& m = shape.model;
      // An unrotated box 2 wide in x and 4 long in z gives rx = 1 and rz = 2, so its blob gets
      // half sizes 1.5 and 3. Turned 90 degrees about y, the two values trade places.
      float rx = 0.5f * (std::abs(m[0][0]) + std::abs(m[1][0]) + std::abs(m[2][0]));
      float rz = 0.5f * (std::abs(m[0][2]) + std::abs(m[1][2]) + std::abs(m[2][2]));
      m_blobs.emplace_back(m[3][0], m[3][2], rx * 1.5f, rz * 1.5f);
    }
  }

  glm::vec3 toLight = -list.light.direction;
  // A direction of almost zero length cannot be normalised, so the light then comes from straight
  // above.
  toLight = glm::dot(toLight, toLight) > 1e-12f ? glm::normalize(toLight) : glm::vec3(0, 1, 0);
  glUseProgram(m_program);
  glUniformMatrix4fv(m_viewProj, 1, GL_FALSE, glm::value_ptr(viewProj));
  glUniform3fv(m_toLight, 1, glm::value_ptr(toLight));
  glUniform3fv(m_lightColor, 1, glm::value_ptr(list.light.color));
  glUniform3fv(m_ambient, 1, glm::value_ptr(list.light.ambient));

  // BillboardPass turns culling off and may leave the depth test off, so the state is set in full
  // here each frame.
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_TRUE);
  glEnable(GL_CULL_FACE);
  glDisable(GL_BLEND);
  for (std::size_t kind = 0; kind < m_meshes.size(); ++kind) {
    SortNearestFirst(m_meshes[kind], HalfExtent(ShapeKind(kind)), viewProj);
    DrawInstances(m_meshes[kind], m_meshes[kind].opaque, stats);
  }

  // The depth test stays on, so opaque shapes still hide what lies behind them. Translucent
  // instances are not sorted: they blend kind by kind, in list order within a kind.
  glEnable(GL_BLEND);
  glDepthMask(GL_FALSE);
  DrawBlobs(list, viewProj, stats);

  // DrawBlobs() may have switched programs. The uniforms set above belong to m_program and still
  // hold.
  glUseProgram(m_program);
  for (KindMesh& mesh : m_meshes) DrawInstances(mesh, mesh.translucent, stats);
  glDepthMask(GL_TRUE);
  glBindVertexArray(0);
}

// Relies on Draw() having turned blending on and depth writes off.
void ShapePass::DrawBlobs(const DrawList& list, const glm::mat4& viewProj, PassStats& stats) {
  if (m_blobs.empty() || list.shadowOpacity <= 0.0f) return;
  glUseProgram(m_blobProgram);
  glUniformMatrix4fv(m_blobViewProj, 1, GL_FALSE, glm::value_ptr(viewProj));
  glUniform1f(m_blobGroundY, list.shadowGroundY);
  glUniform1f(m_blobOpacity, list.shadowOpacity);
  glBindVertexArray(m_blobVao);
  glBindBuffer(GL_ARRAY_BUFFER, m_blobInstances);
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(m_blobs.size() * sizeof(glm::vec4)), m_blobs.data(),
               GL_STREAM_DRAW);
  // The blobs lie exactly on the floor; pulling them towards the camera in depth wins the tie
  // without lifting them visibly off the ground.
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(-2.0f, -2.0f);
  glDrawArraysInstanced(GL_TRIANGLES, 0, 6, GLsizei(m_blobs.size()));
  // Left on, the offset would also pull the translucent shapes forward.
  glDisable(GL_POLYGON_OFFSET_FILL);
  ++stats.drawCalls;
}

BillboardPass::~BillboardPass() {
  GLuint buffers[] = {m_vertexBuffer, m_indexBuffer};
  glDeleteBuffers(2, buffers);
  glDeleteVertexArrays(1, &m_vao);
  glDeleteProgram(m_program);
}

bool BillboardPass::Init(std::string& error) {
  m_program = BuildProgram("billboard", glsl::kBillboardVertex, glsl::kBillboardFragment, error);
  if (m_program == 0) return false;
  m_viewProj = glGetUniformLocation(m_program, "u_viewProj");
  m_textured = glGetUniformLocation(m_program, "u_textured");
  // glUniform acts on the program in use, so it must be current here. The sampler keeps texture
  // unit 0 from then on.
  glUseProgram(m_program);
  glUniform1i(glGetUniformLocation(m_program, "u_texture"), 0);
  glGenVertexArrays(1, &m_vao);
  glBindVertexArray(m_vao);
  glGenBuffers(1, &m_vertexBuffer);
  glBindBuffer(GL_ARRAY_BUFFER, m_vertexBuffer);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), Offset(offsetof(Vertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), Offset(offsetof(Vertex, uv)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex), Offset(offsetof(Vertex, color)));
  glGenBuffers(1, &m_indexBuffer);
  // Bound while the vertex array is, so the array remembers it. Draw() fills it once the number of
  // quads is known.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_indexBuffer);
  glBindVertexArray(0);
  return true;
}

void BillboardPass::Draw(const DrawList& list, const glm::mat4& viewProj, TextureCache& textures,
                         PassStats& stats) {
  if (list.billboards.empty()) return;
  m_vertices.clear();
  m_runs.clear();
  // A quaternion that is not of unit length would scale the right and up vectors, and the
  // billboards with them.
  glm::quat rotation = glm::normalize(list.camera.rotation);
  glm::vec3 right = rotation * glm::vec3(1, 0, 0);
  glm::vec3 up = rotation * glm::vec3(0, 1, 0);
  // Depth-tested billboards first, markers that stay on top after them; submission order is
  // kept within each group, and consecutive sprites sharing a texture share a draw call.
  for (bool onTop : {false, true}) {
    for (const Billboard& billboard : list.billboards) {
      if (billboard.alwaysOnTop != onTop) continue;
      GLuint texture = billboard.sprite.empty() ? 0 : textures.Get(billboard.sprite);
      // Sprites A, A, B, A make three runs, since only neighbours are merged. Billboards without a
      // sprite use texture 0 and form runs in the same way.
      if (m_runs.empty() || m_runs.back().texture != texture || m_runs.back().onTop != onTop) {
        // Four vertices per quad become six indices: after 3 quads there are 12 vertices, and the
        // new run starts at index 18.
        m_runs.push_back({texture, onTop, GLsizei(m_vertices.size() / 4 * 6), 0});
      }
      glm::vec3 x = right * (billboard.size.x * 0.5f);
      glm::vec3 y = up * (billboard.size.y * 0.5f);
      const glm::vec3& p = billboard.position;
      // Corners run counter-clockwise from the bottom left, the order QuadIndices() expects. The v
      // coordinate is 1 at the bottom and 0 at the top.
      m_vertices.push_back({p - x - y, {0, 1}, billboard.color});
      m_vertices.push_back({p + x - y, {1, 1}, billboard.color});
      m_vertices.push_back({p + x + y, {1, 0}, billboard.color});
      m_vertices.push_back({p - x + y, {0, 0}, billboard.color});
      m_runs.back().count += 6;
    }
  }
  glUseProgram(m_program);
  glUniformMatrix4fv(m_viewProj, 1, GL_FALSE, glm::value_ptr(viewProj));
  glBindVertexArray(m_vao);
  glBindBuffer(GL_ARRAY_BUFFER, m_vertexBuffer);
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(m_vertices.size() * sizeof(Vertex)), m_vertices.data(),
               GL_STREAM_DRAW);
  std::size_t quads = m_vertices.size() / 4;
  // Growing at least twofold keeps rebuilds rare: a capacity of 10 faced with 12 quads becomes 20.
  // The contents never depend on the billboards, so the buffer is otherwise left alone.
  if (quads > m_indexCapacity) {
    m_indexCapacity = std::max(quads, m_indexCapacity * 2);
    std::vector<std::uint32_t> indices = QuadIndices(m_indexCapacity);
    // Goes to m_indexBuffer because m_vao is bound and carries that binding.
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * sizeof(std::uint32_t)),
                 indices.data(), GL_STATIC_DRAW);
  }
  glEnable(GL_BLEND);
  glDepthMask(GL_FALSE);
  // The quads are drawn whichever way their corners wind on screen.
  glDisable(GL_CULL_FACE);
  glActiveTexture(GL_TEXTURE0);
  for (const Run& run : m_runs) {
    if (run.onTop) {
      glDisable(GL_DEPTH_TEST);
    } else {
      glEnable(GL_DEPTH_TEST);
    }
    glUniform1f(m_textured, run.texture != 0 ? 1.0f : 0.0f);
    glBindTexture(GL_TEXTURE_2D, run.texture);
    // The offset is in bytes: a run starting at index 18 begins at byte 72.
    glDrawElements(GL_TRIANGLES, run.count, GL_UNSIGNED_INT,
                   Offset(std::size_t(run.first) * sizeof(std::uint32_t)));
    ++stats.drawCalls;
  }
  stats.instances += int(quads);
  // Depth writes are switched back on for whatever draws next. The depth test stays as the last
  // run left it.
  glDepthMask(GL_TRUE);
  glBindVertexArray(0);
}

}  // namespace render
