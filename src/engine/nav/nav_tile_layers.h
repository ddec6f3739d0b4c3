#pragma once
// Private to the navigation folder: the Recast half of a NavMesh build. Floors and fixed
// obstacles are voxelised tile by tile into the tile cache's layers; DetourTileCache later turns
// those layers into Detour polygons, and again whenever a run-time obstacle touches a tile.
#include <array>
#include <cstring>
#include <vector>

#include <DetourAlloc.h>
#include <DetourTileCacheBuilder.h>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/nav/nav_mesh.h"

namespace eng::nav_detail {

// The tile cache stores its layers "compressed". A restaurant's layers are small, so a plain copy
// serves and keeps the build free of a compression library.
class CopyCompressor final : public dtTileCacheCompressor {
 public:
  int maxCompressedSize(const int bufferSize) override { return bufferSize; }
  dtStatus compress(const unsigned char* buffer, const int bufferSize, unsigned char* compressed,
                    const int maxCompressed, int* compressedSize) override;
  dtStatus decompress(const unsigned char* compressed, const int compressedSize,
                      unsigned char* buffer, const int maxBufferSize, int* bufferSize) override;
};

// Voxel sizes derived from NavSettings, in cells.
struct VoxelConfig {
  float cs = 0.0f;
  float ch = 0.0f;
  int walkableHeight = 0;
  int walkableClimb = 0;
  int walkableRadius = 0;
  int tileCells = 0;
  // Cells of context rasterised around each tile so that erosion agrees across tile edges.
  int borderCells = 0;
};

// Checks the settings and derives the voxel sizes; throws std::runtime_error naming the bad value.
VoxelConfig MakeVoxelConfig(const NavSettings& settings);

// The tiled area the floors cover.
struct TileGrid {
  glm::vec3 bmin{0.0f};
  glm::vec3 bmax{0.0f};
  int tilesX = 0;
  int tilesZ = 0;
  float tileWorld = 0.0f;
};

// Floors as triangles and fixed obstacles as prisms to mark, checked and ready for Recast.
struct PreparedInput {
  std::vector<float> verts;
  std::vector<int> tris;
  std::vector<unsigned char> triAreas;
  struct Prism {
    std::array<float, 12> verts{};
    float hmin = 0.0f;
    float hmax = 0.0f;
  };
  std::vector<Prism> obstacles;
  TileGrid grid;
};

// Validates the input (throws std::runtime_error naming the faulty floor or obstacle) and lays out
// the tile grid over the floors.
PreparedInput PrepareInput(const NavBuildInput& input, const NavSettings& settings,
                           const VoxelConfig& voxels);

// One tile layer in the tile cache's format, allocated by Detour; freed unless released.
class LayerBlob {
 public:
  LayerBlob(unsigned char* data, int size) : m_data(data), m_size(size) {}
  ~LayerBlob() { dtFree(m_data); }
  LayerBlob(LayerBlob&& other) noexcept : m_data(other.m_data), m_size(other.m_size) {
    other.m_data = nullptr;
  }
  LayerBlob& operator=(LayerBlob&&) = delete;
  LayerBlob(const LayerBlob&) = delete;
  LayerBlob& operator=(const LayerBlob&) = delete;

  unsigned char* data() const { return m_data; }
  int size() const { return m_size; }
  void Release() { m_data = nullptr; }

 private:
  unsigned char* m_data;
  int m_size;
};

// Voxelises tile (tx, tz) and appends its layers (none when the tile holds no walkable floor).
// Throws std::runtime_error with Recast's own complaint when a step fails.
void BuildTileLayers(const PreparedInput& input, const VoxelConfig& voxels, int tx, int tz,
                     dtTileCacheCompressor& compressor, std::vector<LayerBlob>& out);

// The four corners (x, z) of a yawed rectangle, in order around it.
std::array<glm::vec2, 4> RectCorners(glm::vec3 centre, glm::vec2 halfSize, float yawDegrees);

}  // namespace eng::nav_detail
