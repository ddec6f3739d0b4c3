#include "render/mesh.h"

#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

namespace render {
namespace {

// Segment counts stay modest: on a software rasteriser vertex work for a few thousand instances
// adds up, and flat-coloured shapes do not need smooth silhouettes.
constexpr int kRadialSegments = 16;
constexpr int kSphereRings = 8;

class Builder {
 public:
  explicit Builder(MeshData& mesh) : m_mesh(mesh) {}

  std::uint16_t Vertex(const glm::vec3& position, const glm::vec3& normal) {
    m_mesh.vertices.push_back({position, glm::normalize(normal)});
    return std::uint16_t(m_mesh.vertices.size() - 1);
  }
  void Triangle(std::uint16_t a, std::uint16_t b, std::uint16_t c) {
    m_mesh.indices.insert(m_mesh.indices.end(), {a, b, c});
  }
  // Corners in counter-clockwise order seen from the side the normal points to.
  void Quad(std::uint16_t a, std::uint16_t b, std::uint16_t c, std::uint16_t d) {
    Triangle(a, b, c);
    Triangle(a, c, d);
  }

 private:
  MeshData& m_mesh;
};

glm::vec3 Ring(float angle, float radius, float y) {
  // Angle grows from +X towards -Z, i.e. counter-clockwise seen from above (+Y).
  return {radius * std::cos(angle), y, -radius * std::sin(angle)};
}

void AddDisc(Builder& b, float y, float radius, bool facingUp) {
  glm::vec3 normal(0.0f, facingUp ? 1.0f : -1.0f, 0.0f);
  std::uint16_t center = b.Vertex({0.0f, y, 0.0f}, normal);
  for (int i = 0; i <= kRadialSegments; ++i) {
    float angle = glm::two_pi<float>() * float(i) / float(kRadialSegments);
    std::uint16_t v = b.Vertex(Ring(angle, radius, y), normal);
    if (i == 0) continue;
    if (facingUp) {
      b.Triangle(center, std::uint16_t(v - 1), v);
    } else {
      b.Triangle(center, v, std::uint16_t(v - 1));
    }
  }
}

void BuildBox(Builder& b) {
  for (int axis = 0; axis < 3; ++axis) {
    for (float sign : {1.0f, -1.0f}) {
      glm::vec3 n(0.0f);
      n[axis] = sign;
      glm::vec3 u(0.0f), v(0.0f);
      u[(axis + 1) % 3] = 0.5f;
      v[(axis + 2) % 3] = 0.5f;
      // u x v points along +axis; swap for the negative face so each face winds outward.
      if (sign < 0.0f) std::swap(u, v);
      glm::vec3 c = n * 0.5f;
      b.Quad(b.Vertex(c - u - v, n), b.Vertex(c + u - v, n), b.Vertex(c + u + v, n),
             b.Vertex(c - u + v, n));
    }
  }
}

void BuildCylinder(Builder& b) {
  std::uint16_t base = 0;
  for (int i = 0; i <= kRadialSegments; ++i) {
    float angle = glm::two_pi<float>() * float(i) / float(kRadialSegments);
    glm::vec3 n = Ring(angle, 1.0f, 0.0f);
    std::uint16_t bottom = b.Vertex(Ring(angle, 0.5f, -0.5f), n);
    std::uint16_t top = b.Vertex(Ring(angle, 0.5f, 0.5f), n);
    if (i > 0) b.Quad(std::uint16_t(base), bottom, top, std::uint16_t(base + 1));
    base = bottom;
  }
  AddDisc(b, 0.5f, 0.5f, true);
  AddDisc(b, -0.5f, 0.5f, false);
}

void BuildCone(Builder& b) {
  // The side normal tilts up by the cone's slope (radius 0.5 over height 1).
  const float slope = 0.5f;
  std::uint16_t previous = 0;
  for (int i = 0; i <= kRadialSegments; ++i) {
    float angle = glm::two_pi<float>() * float(i) / float(kRadialSegments);
    glm::vec3 n = Ring(angle, 1.0f, slope);
    std::uint16_t rim = b.Vertex(Ring(angle, 0.5f, -0.5f), n);
    if (i > 0) {
      float mid = glm::two_pi<float>() * (float(i) - 0.5f) / float(kRadialSegments);
      std::uint16_t apex = b.Vertex({0.0f, 0.5f, 0.0f}, Ring(mid, 1.0f, slope));
      b.Triangle(previous, rim, apex);
    }
    previous = rim;
  }
  AddDisc(b, -0.5f, 0.5f, false);
}

// A sphere of `radius` split at the equator so a capsule can stretch its middle: the upper
// half is lifted by `lift`, the lower half lowered by it, and a band joins them.
void BuildRoundedBody(Builder& b, float radius, float lift) {
  const int rings = kSphereRings;  // latitude bands over the whole sphere; even
  std::vector<std::uint16_t> rows;
  int columns = kRadialSegments + 1;
  for (int r = 0; r <= rings; ++r) {
    float phi = glm::pi<float>() * float(r) / float(rings);  // 0 at the top
    for (int half = 0; half < ((lift > 0.0f && r == rings / 2) ? 2 : 1); ++half) {
      float offset = (r < rings / 2 || (r == rings / 2 && half == 0)) ? lift : -lift;
      for (int i = 0; i < columns; ++i) {
        float angle = glm::two_pi<float>() * float(i) / float(kRadialSegments);
        glm::vec3 n = Ring(angle, std::sin(phi), std::cos(phi));
        glm::vec3 p = n * radius + glm::vec3(0.0f, offset, 0.0f);
        rows.push_back(b.Vertex(p, n));
      }
    }
  }
  int rowCount = int(rows.size()) / columns;
  for (int r = 0; r + 1 < rowCount; ++r) {
    for (int i = 0; i + 1 < columns; ++i) {
      std::uint16_t a = rows[std::size_t(r * columns + i)];
      std::uint16_t c = rows[std::size_t((r + 1) * columns + i)];
      // Rows go downwards, columns counter-clockwise seen from above: (upper i, lower i,
      // lower i+1, upper i+1) winds outward.
      b.Quad(a, c, std::uint16_t(c + 1), std::uint16_t(a + 1));
    }
  }
}

void BuildPlane(Builder& b) {
  glm::vec3 n(0.0f, 1.0f, 0.0f);
  b.Quad(b.Vertex({-0.5f, 0.0f, 0.5f}, n), b.Vertex({0.5f, 0.0f, 0.5f}, n),
         b.Vertex({0.5f, 0.0f, -0.5f}, n), b.Vertex({-0.5f, 0.0f, -0.5f}, n));
}

void BuildTorus(Builder& b) {
  const float tube = 0.125f;
  const float major = 0.5f - tube;
  const int tubeSegments = 8;   // a multiple of 4, so the tube reaches its full height
  int columns = tubeSegments + 1;
  for (int i = 0; i <= kRadialSegments; ++i) {
    float angle = glm::two_pi<float>() * float(i) / float(kRadialSegments);
    glm::vec3 out = Ring(angle, 1.0f, 0.0f);
    for (int j = 0; j <= tubeSegments; ++j) {
      float beta = glm::two_pi<float>() * float(j) / float(tubeSegments);
      glm::vec3 n = out * std::cos(beta) + glm::vec3(0.0f, std::sin(beta), 0.0f);
      b.Vertex(out * major + n * tube, n);
    }
  }
  for (int i = 0; i < kRadialSegments; ++i) {
    for (int j = 0; j < tubeSegments; ++j) {
      auto at = [&](int ii, int jj) { return std::uint16_t(ii * columns + jj); };
      b.Quad(at(i, j), at(i + 1, j), at(i + 1, j + 1), at(i, j + 1));
    }
  }
}

}  // namespace

MeshData BuildMesh(ShapeKind kind) {
  MeshData mesh;
  Builder b(mesh);
  switch (kind) {
    case ShapeKind::Box: BuildBox(b); break;
    case ShapeKind::Cylinder: BuildCylinder(b); break;
    case ShapeKind::Sphere: BuildRoundedBody(b, 0.5f, 0.0f); break;
    case ShapeKind::Capsule: BuildRoundedBody(b, 0.5f, 0.5f); break;
    case ShapeKind::Cone: BuildCone(b); break;
    case ShapeKind::Plane: BuildPlane(b); break;
    case ShapeKind::Torus: BuildTorus(b); break;
    case ShapeKind::Count: break;
  }
  return mesh;
}

}  // namespace render
