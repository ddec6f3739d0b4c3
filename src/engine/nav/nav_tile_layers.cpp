/*
 * Turns floor rectangles and fixed obstacle boxes into Recast heightfield layers packed for a
 * Detour tile cache. MakeVoxelConfig checks the settings and converts them to whole cells;
 * PrepareInput uses them to lay a tile grid over the floors and to turn the shapes into
 * world-space triangles and prisms. BuildTileLayers then handles one tile of that grid per call,
 * reading both results without changing them and appending to the caller's list. Bad input and
 * failed Recast steps end in a std::runtime_error prefixed "NavMesh: ", while the compressor
 * answers with Detour status codes.
 */
#include "engine/nav/nav_tile_layers.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>

#include <DetourCommon.h>
#include <Recast.h>
#include <fmt/format.h>
#include <glm/common.hpp>
#include <glm/trigonometric.hpp>

namespace eng::nav_detail {
namespace {

// Recast reports its failures through the context's log; keep the errors for the exception.
class RecastErrors final : public rcContext {
 public:
  // True switches the context's logging on; without it rcContext does not call doLog and text()
  // would stay empty.
  RecastErrors() : rcContext(true) {}
  const std::string& text() const { return m_text; }

 protected:
  // Joins the errors of one tile with "; " and drops warnings and progress messages.
  void doLog(const rcLogCategory category, const char* msg, const int len) override {
    if (category != RC_LOG_ERROR) return;
    if (!m_text.empty()) m_text += "; ";
    m_text.append(msg, static_cast<std::size_t>(len));
  }

 private:
  std::string m_text;
};

// Recast objects come from Recast's own allocator, so each must go back through its matching free
// function instead of delete. Holding them this way also releases them when a step of
// BuildTileLayers throws.
struct HeightfieldDeleter {
  void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
};
struct CompactDeleter {
  void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
};
struct LayerSetDeleter {
  void operator()(rcHeightfieldLayerSet* p) const { rcFreeHeightfieldLayerSet(p); }
};

bool Finite(glm::vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

[[noreturn]] void Fail(const std::string& what) { throw std::runtime_error("NavMesh: " + what); }

void Require(bool ok, const char* what) {
  if (!ok) Fail(fmt::format("setting {} is out of range", what));
}

// Recast's heightfield spans store heights in 13 bits.
constexpr float kMaxSpanCells = 8000.0f;
// Vertical room kept below the lowest floor and above the highest one.
constexpr float kVerticalMargin = 1.0f;

}  // namespace

// The room is checked before anything is written, so a failure leaves both the buffer and
// compressedSize untouched. A buffer of maxCompressedSize bytes is exactly large enough.
dtStatus CopyCompressor::compress(const unsigned char* buffer, const int bufferSize,
                                  unsigned char* compressed, const int maxCompressed,
                                  int* compressedSize) {
  if (bufferSize > maxCompressed) return DT_FAILURE | DT_BUFFER_TOO_SMALL;
  std::memcpy(compressed, buffer, static_cast<std::size_t>(bufferSize));
  *compressedSize = bufferSize;
  return DT_SUCCESS;
}

dtStatus CopyCompressor::decompress(const unsigned char* compressed, const int compressedSize,
                                    unsigned char* buffer, const int maxBufferSize,
                                    int* bufferSize) {
  if (compressedSize > maxBufferSize) return DT_FAILURE | DT_BUFFER_TOO_SMALL;
  std::memcpy(buffer, compressed, static_cast<std::size_t>(compressedSize));
  *bufferSize = compressedSize;
  return DT_SUCCESS;
}

// The second component of each result is world z, and centre.y plays no part. With half size (2,
// 1) and yaw 90, the local corner (2, -1) lands at (-1, -2) from the centre.
std::array<glm::vec2, 4> RectCorners(glm::vec3 centre, glm::vec2 halfSize, float yawDegrees) {
  const float yaw = glm::radians(yawDegrees);
  const float c = std::cos(yaw);
  const float s = std::sin(yaw);
  // Rotation about +Y: local +X goes to (cos, -sin), local +Z to (sin, cos) on (x, z).
  auto place = [&](float lx, float lz) {
    return glm::vec2(centre.x + c * lx + s * lz, centre.z - s * lx + c * lz);
  };
  const float hx = halfSize.x;
  const float hz = halfSize.y;
  // The corners must run around the outline: PrepareInput splits them into triangles 0-1-2 and
  // 0-2-3, and the prisms are marked as convex polygons.
  return {place(-hx, -hz), place(hx, -hz), place(hx, hz), place(-hx, hz)};
}

VoxelConfig MakeVoxelConfig(const NavSettings& s) {
  Require(std::isfinite(s.agentRadius) && s.agentRadius > 0.0f, "agentRadius");
  Require(std::isfinite(s.agentHeight) && s.agentHeight > 0.0f, "agentHeight");
  Require(std::isfinite(s.agentClimb) && s.agentClimb >= 0.0f, "agentClimb");
  // Both cell sizes are divisors below, so they have to be known to be above zero before the cell
  // counts are formed.
  Require(std::isfinite(s.cellSize) && s.cellSize > 0.001f, "cellSize");
  Require(std::isfinite(s.cellHeight) && s.cellHeight > 0.001f, "cellHeight");
  Require(s.maxObstaclePieces >= 1 && s.maxObstaclePieces <= 65535, "maxObstaclePieces");
  VoxelConfig v;
  v.cs = s.cellSize;
  v.ch = s.cellHeight;
  // Height and radius round up and climb rounds down, so rounding never gives an agent less
  // clearance or a higher step than was asked for. With cells of 0.1, a height of 1.8, climb of
  // 0.4 and radius of 0.35 become 18, 4 and 4 cells, and the border becomes 7.
  v.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / s.cellHeight));
  v.walkableClimb = static_cast<int>(std::floor(s.agentClimb / s.cellHeight));
  v.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / s.cellSize));
  Require(v.walkableHeight >= 3 && v.walkableHeight < 255, "agentHeight / cellHeight");
  Require(v.walkableClimb < v.walkableHeight, "agentClimb");
  Require(v.walkableRadius < 60, "agentRadius / cellSize");
  v.borderCells = v.walkableRadius + 3;
  v.tileCells = s.tileCells;
  // Layers store their width in a byte, border included.
  Require(v.tileCells >= 8 && v.tileCells + 2 * v.borderCells <= 255, "tileCells");
  return v;
}

// Only the floors size the grid; obstacles are checked and converted but do not widen it.
PreparedInput PrepareInput(const NavBuildInput& input, const NavSettings& settings,
                           const VoxelConfig& voxels) {
  // Without a floor the bounds below would keep their inverted starting values and the grid would
  // be meaningless.
  if (input.floors.empty()) Fail("no walkable floor was given (the floor list is empty)");
  PreparedInput out;
  glm::vec2 lo(std::numeric_limits<float>::max());
  glm::vec2 hi(std::numeric_limits<float>::lowest());
  float yLo = std::numeric_limits<float>::max();
  float yHi = std::numeric_limits<float>::lowest();
  for (std::size_t i = 0; i < input.floors.size(); ++i) {
    const NavFloor& f = input.floors[i];
    // NaN fails every ordered comparison, so the size test below would let it through; finiteness
    // has to be tested first.
    if (!Finite(f.centre) || !std::isfinite(f.halfSize.x) || !std::isfinite(f.halfSize.y) ||
        !std::isfinite(f.yawDegrees)) {
      Fail(fmt::format("floor {} has a non-finite centre, size or yaw", i));
    }
    if (f.halfSize.x <= 0.0f || f.halfSize.y <= 0.0f) {
      Fail(fmt::format("floor {} has a non-positive size ({} x {})", i, 2 * f.halfSize.x,
                       2 * f.halfSize.y));
    }
    // Index of this floor's first vertex, at three floats a vertex: the third floor starts at
    // vertex 8.
    const int base = static_cast<int>(out.verts.size() / 3);
    for (const glm::vec2& c : RectCorners(f.centre, f.halfSize, f.yawDegrees)) {
      out.verts.insert(out.verts.end(), {c.x, f.centre.y, c.y});
      lo = glm::min(lo, c);
      hi = glm::max(hi, c);
    }
    // Floors are walkable by definition, so their triangles are marked directly and their
    // winding does not matter.
    out.tris.insert(out.tris.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    // One area per triangle, two per floor; Recast reads this array in step with tris.
    out.triAreas.insert(out.triAreas.end(), {RC_WALKABLE_AREA, RC_WALKABLE_AREA});
    yLo = std::min(yLo, f.centre.y);
    yHi = std::max(yHi, f.centre.y);
  }

  for (std::size_t i = 0; i < input.obstacles.size(); ++i) {
    const NavBox& b = input.obstacles[i];
    if (!Finite(b.centre) || !Finite(b.halfExtents) || !std::isfinite(b.yawDegrees)) {
      Fail(fmt::format("obstacle {} has a non-finite centre, size or yaw", i));
    }
    if (b.halfExtents.x <= 0.0f || b.halfExtents.y <= 0.0f || b.halfExtents.z <= 0.0f) {
      Fail(fmt::format("obstacle {} has a non-positive size", i));
    }
    PreparedInput::Prism prism;
    const auto corners = RectCorners(b.centre, {b.halfExtents.x, b.halfExtents.z}, b.yawDegrees);
    for (std::size_t k = 0; k < corners.size(); ++k) {
      prism.verts[k * 3 + 0] = corners[k].x;
      // Recast takes only x and z from these vertices; the vertical range comes from hmin and
      // hmax.
      prism.verts[k * 3 + 1] = b.centre.y;
      prism.verts[k * 3 + 2] = corners[k].y;
    }
    // A box blocks floors from its top down to an agent's height below its bottom: an agent
    // standing there would hit its head on it.
    prism.hmin = b.centre.y - b.halfExtents.y - settings.agentHeight;
    // For a box centred at y 2 with half height 0.5 and an agent 1.8 tall, floors from -0.3 to 2.5
    // are blocked.
    prism.hmax = b.centre.y + b.halfExtents.y;
    out.obstacles.push_back(prism);
  }

  TileGrid& g = out.grid;
  // Tile (0, 0) starts at the floors' lowest x and z, so adding a floor beyond that corner shifts
  // every tile.
  g.bmin = glm::vec3(lo.x, yLo - kVerticalMargin, lo.y);
  g.bmax = glm::vec3(hi.x, yHi + settings.agentHeight + kVerticalMargin, hi.y);
  // The margins and the agent's headroom count too: with cellHeight 0.1 and agentHeight 1.8 the
  // limit is 800 units, which leaves 796.2 between the lowest and highest floor.
  if ((g.bmax.y - g.bmin.y) / voxels.ch > kMaxSpanCells) {
    Fail(fmt::format("the floors span {} units vertically, too much for cellHeight {}",
                     yHi - yLo, voxels.ch));
  }
  g.tileWorld = static_cast<float>(voxels.tileCells) * voxels.cs;
  // The counts stay in floating point until the limit is checked, so that a span too large for an
  // int reaches the error and not the casts. A 20 x 12 floor with tiles of 6.4 units needs 4 x 2
  // tiles.
  const double tilesX = std::ceil((hi.x - lo.x) / g.tileWorld);
  const double tilesZ = std::ceil((hi.y - lo.y) / g.tileWorld);
  if (tilesX * tilesZ > 16384.0) {
    Fail(fmt::format("the floors span {} x {} units, more than 16384 tiles of {} units",
                     hi.x - lo.x, hi.y - lo.y, g.tileWorld));
  }
  // A tiny floor far from the origin can have both bounds round to the same float; its zero span
  // still gets one tile.
  g.tilesX = std::max(1, static_cast<int>(tilesX));
  g.tilesZ = std::max(1, static_cast<int>(tilesZ));
  return out;
}

// The steps run in a fixed order, each working on the result of the one before. If one throws, the
// intermediate fields are freed, but layers already appended stay in out.
void BuildTileLayers(const PreparedInput& input, const VoxelConfig& v, int tx, int tz,
                     dtTileCacheCompressor& compressor, std::vector<LayerBlob>& out) {
  RecastErrors ctx;
  // Always throws, and the steps below rely on it: after a failed allocation the next statement
  // would dereference null.
  auto fail = [&](const char* step) {
    Fail(fmt::format("Recast failed to {} for tile ({}, {}){}{}", step, tx, tz,
                     ctx.text().empty() ? "" : ": ", ctx.text()));
  };
  const TileGrid& g = input.grid;
  const int size = v.tileCells + 2 * v.borderCells;
  const float border = static_cast<float>(v.borderCells) * v.cs;
  // The box reaches one border beyond the tile on each side. With tiles of 6.4 and a border of
  // 0.7, tile 1 covers 5.7 to 13.5 from the grid's origin, which is the 78 cells of size.
  float bmin[3] = {g.bmin.x + static_cast<float>(tx) * g.tileWorld - border, g.bmin.y,
                   g.bmin.z + static_cast<float>(tz) * g.tileWorld - border};
  float bmax[3] = {g.bmin.x + static_cast<float>(tx + 1) * g.tileWorld + border, g.bmax.y,
                   g.bmin.z + static_cast<float>(tz + 1) * g.tileWorld + border};

  std::unique_ptr<rcHeightfield, HeightfieldDeleter> solid(rcAllocHeightfield());
  if (!solid || !rcCreateHeightfield(&ctx, *solid, size, size, bmin, bmax, v.cs, v.ch)) {
    fail("create the heightfield");
  }
  const int vertCount = static_cast<int>(input.verts.size() / 3);
  const int triCount = static_cast<int>(input.tris.size() / 3);
  // Every tile is given the full triangle list; Recast clips it to the heightfield's box.
  if (!rcRasterizeTriangles(&ctx, input.verts.data(), vertCount, input.tris.data(),
                            input.triAreas.data(), triCount, *solid, v.walkableClimb)) {
    fail("rasterise the floors");
  }
  // Floors stacked closer than an agent's height leave no room to stand on the lower one. The
  // floor's outer edge needs no ledge filter: erosion below keeps agents a radius inside it.
  rcFilterWalkableLowHeightSpans(&ctx, v.walkableHeight, *solid);

  std::unique_ptr<rcCompactHeightfield, CompactDeleter> chf(rcAllocCompactHeightfield());
  if (!chf || !rcBuildCompactHeightfield(&ctx, v.walkableHeight, v.walkableClimb, *solid, *chf)) {
    fail("build the compact heightfield");
  }
  // The compact field holds its own copy of the spans, so the solid one can go before the next
  // allocations.
  solid.reset();
  // Fixed obstacles are marked before erosion so that erosion pushes the walkable edge a full
  // agent radius away from them, the same as from the floor's outline.
  for (const PreparedInput::Prism& prism : input.obstacles) {
    rcMarkConvexPolyArea(&ctx, prism.verts.data(), 4, prism.hmin, prism.hmax, RC_NULL_AREA, *chf);
  }
  // Erosion also works inward from the edge of the heightfield. The border is wider than the
  // radius, so that loss stays within cells that are cut off below.
  if (!rcErodeWalkableArea(&ctx, v.walkableRadius, *chf)) fail("erode by the agent radius");

  std::unique_ptr<rcHeightfieldLayerSet, LayerSetDeleter> lset(rcAllocHeightfieldLayerSet());
  // A layer holds one height per cell, so floors above one another end up in separate layers. The
  // border is removed here, leaving tileCells in each direction.
  if (!lset || !rcBuildHeightfieldLayers(&ctx, *chf, v.borderCells, v.walkableHeight, *lset)) {
    fail("split the tile into layers");
  }
  for (int i = 0; i < lset->nlayers; ++i) {
    const rcHeightfieldLayer& layer = lset->layers[i];
    dtTileCacheLayerHeader header{};
    header.magic = DT_TILECACHE_MAGIC;
    header.version = DT_TILECACHE_VERSION;
    header.tx = tx;
    // Detour's tile y is the world z axis.
    header.ty = tz;
    header.tlayer = i;
    dtVcopy(header.bmin, layer.bmin);
    dtVcopy(header.bmax, layer.bmax);
    // The narrowing keeps the value because MakeVoxelConfig limits the tile width to what a byte
    // holds.
    header.width = static_cast<unsigned char>(layer.width);
    header.height = static_cast<unsigned char>(layer.height);
    header.minx = static_cast<unsigned char>(layer.minx);
    header.maxx = static_cast<unsigned char>(layer.maxx);
    header.miny = static_cast<unsigned char>(layer.miny);
    header.maxy = static_cast<unsigned char>(layer.maxy);
    header.hmin = static_cast<unsigned short>(layer.hmin);
    header.hmax = static_cast<unsigned short>(layer.hmax);
    unsigned char* data = nullptr;
    int dataSize = 0;
    const dtStatus status = dtBuildTileCacheLayer(&compressor, &header, layer.heights, layer.areas,
                                                  layer.cons, &data, &dataSize);
    if (dtStatusFailed(status)) {
      // data starts as null and dtFree accepts null, so this holds whether or not the buffer was
      // allocated before the failure.
      dtFree(data);
      fail("store a tile layer");
    }
    // The LayerBlob takes ownership of data and frees it unless it is released.
    out.emplace_back(data, dataSize);
  }
}

}  // namespace eng::nav_detail
