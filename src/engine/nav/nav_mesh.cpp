#include "engine/nav/nav_mesh.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <map>
#include <stdexcept>

#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <DetourTileCache.h>
#include <fmt/format.h>
#include <glm/trigonometric.hpp>

#include "engine/core/log.h"
#include "engine/nav/nav_tile_layers.h"

namespace eng {
namespace {

// Revisions are counted for the whole process, so no two meshes (nor two states of one) share
// one: an agent may keep a plan by the mesh's revision.
std::uint64_t g_revisions = 0;

using nav_detail::CopyCompressor;
using nav_detail::LayerBlob;
using nav_detail::PreparedInput;
using nav_detail::TileGrid;
using nav_detail::VoxelConfig;

struct TileCacheDeleter {
  void operator()(dtTileCache* p) const { dtFreeTileCache(p); }
};
struct DetourMeshDeleter {
  void operator()(dtNavMesh* p) const { dtFreeNavMesh(p); }
};
struct QueryDeleter {
  void operator()(dtNavMeshQuery* p) const { dtFreeNavMeshQuery(p); }
};

constexpr unsigned short kWalkFlag = 1;

// Detour gives new polygons no flags, and a filter never passes a polygon without flags, so every
// rebuilt tile has its walkable polygons flagged here.
class WalkFlags final : public dtTileCacheMeshProcess {
 public:
  void process(dtNavMeshCreateParams* params, unsigned char* polyAreas,
               unsigned short* polyFlags) override {
    for (int i = 0; i < params->polyCount; ++i) {
      polyFlags[i] = polyAreas[i] != DT_TILECACHE_NULL_AREA ? kWalkFlag : 0;
    }
  }
};

constexpr int kMaxPathPolys = 2048;
constexpr int kQueryNodes = 4096;
// How far (in cells) a simplified polygon edge may stray from the voxel outline.
constexpr float kMaxSimplificationError = 1.3f;
// The tile cache queues at most 64 tiles to rebuild and silently drops the rest, and each
// obstacle request may touch DT_MAX_TOUCHED_TILES tiles, so requests go in batches this small.
constexpr int kRequestsPerBatch = 64 / DT_MAX_TOUCHED_TILES;
// Detour's bound of a yawed box: the tile cache covers its rotation with this factor.
constexpr float kYawedBoundFactor = 1.41f;
// Wider and wider searches for the polygon nearest a point, the first hit wins.
constexpr float kSnapSearch[] = {0.5f, 2.0f, 8.0f, 32.0f, 128.0f};
// How far on the ground plane a point may lie from the mesh and still count as on it.
constexpr float kOnMeshSlack = 1e-3f;

unsigned NextPow2(unsigned v) {
  unsigned p = 1;
  while (p < v) p <<= 1;
  return p;
}

int Log2(unsigned pow2) {
  int bits = 0;
  while ((1u << bits) < pow2) ++bits;
  return bits;
}

bool Finite(glm::vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

[[noreturn]] void Fail(const std::string& what) { throw std::runtime_error("NavMesh: " + what); }

}  // namespace

struct NavMesh::Impl {
  struct Piece {
    glm::vec3 centre;
    glm::vec3 halfExtents;
    float yawRadians;
  };
  struct Obstacle {
    std::vector<Piece> pieces;
    std::vector<dtObstacleRef> refs;
    bool applied = false;
    bool removing = false;
  };
  struct Op {
    bool add;
    NavObstacleId id;
  };
  struct Snapped {
    dtPolyRef ref;
    glm::vec3 point;
  };

  NavSettings settings;
  VoxelConfig voxels;
  TileGrid grid;
  // The tile cache keeps pointers to these three, so they are declared (and outlive) before it.
  CopyCompressor compressor;
  dtTileCacheAlloc alloc;
  WalkFlags meshProcess;
  std::unique_ptr<dtTileCache, TileCacheDeleter> tileCache;
  std::unique_ptr<dtNavMesh, DetourMeshDeleter> navMesh;
  std::unique_ptr<dtNavMeshQuery, QueryDeleter> query;
  dtQueryFilter filter;

  // Ordered by id so that every walk over them is the same from run to run.
  std::map<NavObstacleId, Obstacle> obstacles;
  std::vector<Op> pending;
  NavObstacleId nextId = 1;
  int livePieces = 0;
  int submitted = 0;
  std::uint64_t revision = ++g_revisions;

  void Build(const NavBuildInput& input);
  std::optional<Snapped> Snap(glm::vec3 p) const;
  std::optional<Snapped> SnapUnder(glm::vec3 p) const;
  bool SplitIntoPieces(glm::vec3 centre, glm::vec3 half, float yaw, std::vector<Piece>& out) const;
  void Drain();
  void SubmitAdd(Obstacle& obstacle);
  void SubmitRemove(const Obstacle& obstacle);
};

void NavMesh::Impl::Build(const NavBuildInput& input) {
  voxels = nav_detail::MakeVoxelConfig(settings);
  const PreparedInput prepared = nav_detail::PrepareInput(input, settings, voxels);
  grid = prepared.grid;

  std::vector<LayerBlob> layers;
  for (int tz = 0; tz < grid.tilesZ; ++tz) {
    for (int tx = 0; tx < grid.tilesX; ++tx) {
      nav_detail::BuildTileLayers(prepared, voxels, tx, tz, compressor, layers);
    }
  }
  const std::string noArea = fmt::format(
      "the floors leave no walkable area for an agent of radius {} and height {}",
      settings.agentRadius, settings.agentHeight);
  if (layers.empty()) Fail(noArea);

  // Polygon references pack tile and polygon indices into 22 bits (the rest is the salt).
  const unsigned maxTiles = NextPow2(static_cast<unsigned>(layers.size()));
  const int tileBits = Log2(maxTiles);
  const int polyBits = std::min(22 - tileBits, 16);
  if (polyBits < 8) Fail(fmt::format("the floors make {} tile layers, too many", layers.size()));

  dtTileCacheParams tcp{};
  tcp.orig[0] = grid.bmin.x;
  tcp.orig[1] = grid.bmin.y;
  tcp.orig[2] = grid.bmin.z;
  tcp.cs = voxels.cs;
  tcp.ch = voxels.ch;
  tcp.width = voxels.tileCells;
  tcp.height = voxels.tileCells;
  tcp.walkableHeight = settings.agentHeight;
  tcp.walkableRadius = settings.agentRadius;
  tcp.walkableClimb = settings.agentClimb;
  tcp.maxSimplificationError = kMaxSimplificationError;
  tcp.maxTiles = static_cast<int>(maxTiles);
  tcp.maxObstacles = settings.maxObstaclePieces;
  tileCache.reset(dtAllocTileCache());
  if (!tileCache || dtStatusFailed(tileCache->init(&tcp, &alloc, &compressor, &meshProcess))) {
    Fail("could not initialise the tile cache");
  }

  dtNavMeshParams np{};
  np.orig[0] = grid.bmin.x;
  np.orig[1] = grid.bmin.y;
  np.orig[2] = grid.bmin.z;
  np.tileWidth = grid.tileWorld;
  np.tileHeight = grid.tileWorld;
  np.maxTiles = static_cast<int>(maxTiles);
  np.maxPolys = 1 << polyBits;
  navMesh.reset(dtAllocNavMesh());
  if (!navMesh || dtStatusFailed(navMesh->init(&np))) Fail("could not initialise the Detour mesh");
  query.reset(dtAllocNavMeshQuery());
  if (!query || dtStatusFailed(query->init(navMesh.get(), kQueryNodes))) {
    Fail("could not initialise the path query");
  }

  for (LayerBlob& layer : layers) {
    const dtStatus status = tileCache->addTile(layer.data(), layer.size(),
                                               DT_COMPRESSEDTILE_FREE_DATA, nullptr);
    if (dtStatusFailed(status)) Fail("could not add a tile layer to the tile cache");
    layer.Release();
  }
  for (int tz = 0; tz < grid.tilesZ; ++tz) {
    for (int tx = 0; tx < grid.tilesX; ++tx) {
      if (dtStatusFailed(tileCache->buildNavMeshTilesAt(tx, tz, navMesh.get()))) {
        Fail(fmt::format("could not build the polygons of tile ({}, {})", tx, tz));
      }
    }
  }
  const dtNavMesh& built = *navMesh;
  bool anyPolygon = false;
  for (int i = 0; i < built.getMaxTiles() && !anyPolygon; ++i) {
    const dtMeshTile* tile = built.getTile(i);
    anyPolygon = tile && tile->header && tile->header->polyCount > 0;
  }
  if (!anyPolygon) Fail(noArea);
  filter.setIncludeFlags(kWalkFlag);
  filter.setExcludeFlags(0);
}

std::optional<NavMesh::Impl::Snapped> NavMesh::Impl::Snap(glm::vec3 p) const {
  if (!Finite(p)) return std::nullopt;
  for (float reach : kSnapSearch) {
    const float extents[3] = {reach, std::max(reach, settings.agentHeight), reach};
    dtPolyRef ref = 0;
    float point[3] = {p.x, p.y, p.z};
    query->findNearestPoly(&p.x, extents, &filter, &ref, point);
    if (ref) return Snapped{ref, {point[0], point[1], point[2]}};
  }
  return std::nullopt;
}

std::optional<NavMesh::Impl::Snapped> NavMesh::Impl::SnapUnder(glm::vec3 p) const {
  if (!Finite(p)) return std::nullopt;
  const float vertical = settings.agentClimb + voxels.ch;
  const float extents[3] = {voxels.cs, vertical, voxels.cs};
  dtPolyRef ref = 0;
  float point[3] = {p.x, p.y, p.z};
  query->findNearestPoly(&p.x, extents, &filter, &ref, point);
  // Compared by distance rather than Detour's "over the polygon", which is false on polygon
  // edges: a point NearestPoint returned on the mesh's outline must count as on the mesh.
  const float dx = point[0] - p.x;
  const float dz = point[2] - p.z;
  if (!ref || dx * dx + dz * dz > kOnMeshSlack * kOnMeshSlack ||
      std::abs(point[1] - p.y) > vertical) {
    return std::nullopt;
  }
  return Snapped{ref, {point[0], point[1], point[2]}};
}

bool NavMesh::Impl::SplitIntoPieces(glm::vec3 centre, glm::vec3 half, float yaw,
                                    std::vector<Piece>& out) const {
  const float c = std::cos(yaw);
  const float s = std::sin(yaw);
  // A piece spanning at most a tile along each axis touches at most 2 x 2 tile columns.
  float limit = grid.tileWorld / (2.0f * kYawedBoundFactor) * 0.99f;
  for (int attempt = 0; attempt < 4; ++attempt, limit *= 0.5f) {
    const int nx = std::max(1, static_cast<int>(std::ceil(half.x / limit)));
    const int nz = std::max(1, static_cast<int>(std::ceil(half.z / limit)));
    if (nx * nz > settings.maxObstaclePieces) return false;
    out.clear();
    bool fits = true;
    const glm::vec3 pieceHalf(half.x / static_cast<float>(nx), half.y,
                              half.z / static_cast<float>(nz));
    for (int i = 0; i < nx && fits; ++i) {
      for (int k = 0; k < nz && fits; ++k) {
        const float lx = -half.x + static_cast<float>(2 * i + 1) * pieceHalf.x;
        const float lz = -half.z + static_cast<float>(2 * k + 1) * pieceHalf.z;
        const glm::vec3 pc(centre.x + c * lx + s * lz, centre.y, centre.z - s * lx + c * lz);
        // Count the tiles the cache will touch; past DT_MAX_TOUCHED_TILES it would silently
        // leave some of them uncut (stacked floors put several layers in one column).
        const float r = kYawedBoundFactor * std::max(pieceHalf.x, pieceHalf.z);
        const float bmin[3] = {pc.x - r, pc.y - pieceHalf.y, pc.z - r};
        const float bmax[3] = {pc.x + r, pc.y + pieceHalf.y, pc.z + r};
        dtCompressedTileRef touched[64];
        int count = 0;
        tileCache->queryTiles(bmin, bmax, touched, &count, 64);
        fits = count <= DT_MAX_TOUCHED_TILES;
        // A piece off every tile cuts nothing, and the cache would never release its slot: an
        // obstacle's slot is freed only while some tile of it is being rebuilt.
        if (count > 0) out.push_back({pc, pieceHalf, yaw});
      }
    }
    if (fits) return true;
  }
  return false;
}

void NavMesh::Impl::Drain() {
  bool upToDate = false;
  // Each update rebuilds one tile; the bound only guards against a cache that never settles.
  for (int step = 0; !upToDate; ++step) {
    if (step > 1 << 20) {
      log::Error("NavMesh: the tile cache did not settle");
      break;
    }
    if (dtStatusFailed(tileCache->update(0.0f, navMesh.get(), &upToDate))) {
      log::Error("NavMesh: rebuilding a tile after an obstacle change failed");
    }
  }
  submitted = 0;
}

void NavMesh::Impl::SubmitAdd(Obstacle& obstacle) {
  for (const Piece& piece : obstacle.pieces) {
    if (submitted == kRequestsPerBatch) Drain();
    dtObstacleRef ref = 0;
    const dtStatus status =
        tileCache->addBoxObstacle(&piece.centre.x, &piece.halfExtents.x, piece.yawRadians, &ref);
    if (dtStatusFailed(status)) {
      log::Error("NavMesh: the tile cache refused an obstacle piece");
      continue;
    }
    obstacle.refs.push_back(ref);
    ++submitted;
  }
  obstacle.applied = true;
}

void NavMesh::Impl::SubmitRemove(const Obstacle& obstacle) {
  for (dtObstacleRef ref : obstacle.refs) {
    if (submitted == kRequestsPerBatch) Drain();
    if (dtStatusFailed(tileCache->removeObstacle(ref))) {
      log::Error("NavMesh: the tile cache refused to remove an obstacle piece");
      continue;
    }
    ++submitted;
  }
}

NavMesh::NavMesh(const NavBuildInput& input, const NavSettings& settings)
    : m_impl(std::make_unique<Impl>()) {
  m_impl->settings = settings;
  m_impl->Build(input);
}

NavMesh::~NavMesh() = default;

const NavSettings& NavMesh::settings() const { return m_impl->settings; }

NavObstacleId NavMesh::AddBoxObstacle(glm::vec3 centre, glm::vec3 halfExtents, float yawDegrees) {
  Impl& m = *m_impl;
  if (!Finite(centre) || !Finite(halfExtents) || !std::isfinite(yawDegrees) ||
      halfExtents.x <= 0.0f || halfExtents.y <= 0.0f || halfExtents.z <= 0.0f) {
    log::Error("NavMesh: ignored an obstacle with a non-finite or non-positive size");
    return kNoNavObstacle;
  }
  // Grown by the agent radius so agents keep clear of the box, and stretched down by an agent's
  // height so it also blocks floors just under it (and never misses the floor it stands on).
  const float r = m.settings.agentRadius;
  const float h = m.settings.agentHeight;
  const glm::vec3 grownCentre(centre.x, centre.y - 0.5f * h, centre.z);
  const glm::vec3 grownHalf(halfExtents.x + r, halfExtents.y + 0.5f * h, halfExtents.z + r);
  Impl::Obstacle obstacle;
  if (!m.SplitIntoPieces(grownCentre, grownHalf, glm::radians(yawDegrees), obstacle.pieces)) {
    log::Error("NavMesh: ignored an obstacle too large to cut out of the tiles");
    return kNoNavObstacle;
  }
  const int pieces = static_cast<int>(obstacle.pieces.size());
  if (m.livePieces + pieces > m.settings.maxObstaclePieces) {
    log::Error(fmt::format("NavMesh: ignored an obstacle, all {} obstacle pieces are in use",
                           m.settings.maxObstaclePieces));
    return kNoNavObstacle;
  }
  const NavObstacleId id = m.nextId++;
  if (m.nextId == kNoNavObstacle) m.nextId = 1;
  m.livePieces += pieces;
  m.obstacles.emplace(id, std::move(obstacle));
  m.pending.push_back({true, id});
  return id;
}

bool NavMesh::RemoveObstacle(NavObstacleId id) {
  Impl& m = *m_impl;
  const auto it = m.obstacles.find(id);
  if (it == m.obstacles.end() || it->second.removing) return false;
  m.livePieces -= static_cast<int>(it->second.pieces.size());
  if (!it->second.applied) {
    std::erase_if(m.pending, [id](const Impl::Op& op) { return op.id == id; });
    m.obstacles.erase(it);
    return true;
  }
  it->second.removing = true;
  m.pending.push_back({false, id});
  return true;
}

bool NavMesh::HasPendingChanges() const { return !m_impl->pending.empty(); }

void NavMesh::Update() {
  Impl& m = *m_impl;
  if (m.pending.empty()) return;
  bool lastWasAdd = true;
  for (const Impl::Op& op : m.pending) {
    // A removed piece frees its slot in the cache only once its tiles are rebuilt, so removals
    // settle before later additions reuse the slots.
    if (op.add && !lastWasAdd) m.Drain();
    lastWasAdd = op.add;
    const auto it = m.obstacles.find(op.id);
    if (it == m.obstacles.end()) continue;
    if (op.add) {
      m.SubmitAdd(it->second);
    } else {
      m.SubmitRemove(it->second);
      m.obstacles.erase(it);
    }
  }
  m.pending.clear();
  m.Drain();
  m.revision = ++g_revisions;
}

std::uint64_t NavMesh::revision() const { return m_impl->revision; }

NavPath NavMesh::Plan(glm::vec3 start, glm::vec3 end) const {
  const Impl& m = *m_impl;
  NavPath result;
  const auto from = m.Snap(start);
  const auto to = m.Snap(end);
  if (!from || !to) return result;
  std::vector<dtPolyRef> polys(kMaxPathPolys);
  int polyCount = 0;
  const dtStatus status = m.query->findPath(from->ref, to->ref, &from->point.x, &to->point.x,
                                            &m.filter, polys.data(), &polyCount, kMaxPathPolys);
  if (dtStatusFailed(status) || polyCount == 0) return result;
  glm::vec3 goal = to->point;
  const dtPolyRef last = polys[static_cast<std::size_t>(polyCount - 1)];
  result.complete = last == to->ref && !dtStatusDetail(status, DT_PARTIAL_RESULT);
  // A partial corridor ends in the polygon nearest the goal; aim at that polygon's closest point
  // or the string pulling would head for the unreachable goal.
  if (last != to->ref) {
    float closest[3];
    if (dtStatusFailed(m.query->closestPointOnPoly(last, &to->point.x, closest, nullptr))) {
      return result;
    }
    goal = {closest[0], closest[1], closest[2]};
  }
  const int maxCorners = polyCount * 2 + 2;
  std::vector<float> corners(static_cast<std::size_t>(maxCorners) * 3);
  int cornerCount = 0;
  const dtStatus straight =
      m.query->findStraightPath(&from->point.x, &goal.x, polys.data(), polyCount, corners.data(),
                                nullptr, nullptr, &cornerCount, maxCorners);
  if (dtStatusFailed(straight)) return NavPath{};
  result.corners.reserve(static_cast<std::size_t>(cornerCount));
  for (int i = 0; i < cornerCount; ++i) {
    const float* c = &corners[static_cast<std::size_t>(i) * 3];
    result.corners.emplace_back(c[0], c[1], c[2]);
  }
  return result;
}

std::vector<glm::vec3> NavMesh::FindPath(glm::vec3 start, glm::vec3 end) const {
  return Plan(start, end).corners;
}

std::optional<glm::vec3> NavMesh::NearestPoint(glm::vec3 p) const {
  const auto snapped = m_impl->Snap(p);
  if (!snapped) return std::nullopt;
  return snapped->point;
}

bool NavMesh::IsOnMesh(glm::vec3 p) const { return m_impl->SnapUnder(p).has_value(); }

std::optional<glm::vec3> NavMesh::Raycast(glm::vec3 start, glm::vec3 end) const {
  const Impl& m = *m_impl;
  const auto from = m.SnapUnder(start);
  if (!from) return start;
  if (!Finite(end)) return from->point;
  float t = 0.0f;
  float normal[3];
  dtPolyRef visited[256];
  int visitedCount = 0;
  const dtStatus status = m.query->raycast(from->ref, &from->point.x, &end.x, &m.filter, &t,
                                           normal, visited, &visitedCount, 256);
  if (dtStatusFailed(status)) return from->point;
  if (t == FLT_MAX) return std::nullopt;
  return from->point + (end - from->point) * t;
}

}  // namespace eng
