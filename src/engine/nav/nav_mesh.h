#pragma once
// The walkable area of a stage, for computer-controlled characters.
//
// Built once at stage load from the stage's floor rectangles and its fixed obstacles; boxes can
// then be cut out of it and put back at run time (a table that grows, say). The mesh is tiled so
// that such a change only rebuilds the few tiles the box touches.
//
// Every query snaps its inputs onto the mesh first, so callers may pass points a little above or
// beside the floor. Everything here is deterministic: the same input and the same sequence of
// obstacle changes give the same mesh and the same paths, bit for bit.
//
// Rotations are yaw angles in degrees about +Y, in the same sense as glm::angleAxis(angle, +Y):
// a positive yaw turns local +X towards world -Z and local +Z towards world +X.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace eng {

// A walkable rectangle: its top surface lies at centre.y and spans ±halfSize (x, z) about centre
// in its own, yawed frame. Rectangles may overlap; neighbours whose heights differ by no more than
// the agent's climb are joined.
struct NavFloor {
  glm::vec3 centre{0.0f};
  glm::vec2 halfSize{0.0f};
  float yawDegrees = 0.0f;
};

// A solid box the agents walk around: centre, half extents and yaw. It blocks the floor beneath
// it and any floor less than an agent's height below its bottom.
struct NavBox {
  glm::vec3 centre{0.0f};
  glm::vec3 halfExtents{0.0f};
  float yawDegrees = 0.0f;
};

struct NavBuildInput {
  std::vector<NavFloor> floors;
  std::vector<NavBox> obstacles;
};

// Agent dimensions and voxel resolution. The defaults suit human-sized characters; every agent on
// one mesh shares the same radius and height.
struct NavSettings {
  float agentRadius = 0.35f;
  float agentHeight = 1.8f;
  // Highest step an agent walks up (world units).
  float agentClimb = 0.4f;
  // Voxel size on the ground plane and vertically. Smaller is more exact and slower to build.
  float cellSize = 0.1f;
  float cellHeight = 0.1f;
  // Tile edge in cells; an obstacle change rebuilds the tiles it touches.
  int tileCells = 64;
  // Most run-time boxes alive at once, counted in pieces: a box that, grown by the agent radius,
  // is longer than about two thirds of a tile is cut into several pieces.
  int maxObstaclePieces = 1024;
};

using NavObstacleId = std::uint32_t;
inline constexpr NavObstacleId kNoNavObstacle = 0;

// A planned path: corners from the start to the end, both snapped onto the mesh, string-pulled.
// `complete` is false when the snapped end could not be reached and the path stops at the
// reachable point nearest to it.
struct NavPath {
  std::vector<glm::vec3> corners;
  bool complete = false;
};

class NavMesh {
 public:
  // Builds the mesh; throws std::runtime_error naming what was wrong with the input or which
  // build step failed. Nothing is left half-built.
  explicit NavMesh(const NavBuildInput& input, const NavSettings& settings = {});
  ~NavMesh();
  // Agents keep a pointer to their mesh, so the mesh stays where it was built.
  NavMesh(const NavMesh&) = delete;
  NavMesh& operator=(const NavMesh&) = delete;

  const NavSettings& settings() const;

  // Queues a box to be cut out of the mesh, grown by the agent radius so that agents keep their
  // distance from it. The cut takes effect at the next Update(). Returns kNoNavObstacle (and logs
  // why) for a degenerate box or when the obstacle capacity is used up.
  NavObstacleId AddBoxObstacle(glm::vec3 centre, glm::vec3 halfExtents, float yawDegrees);
  // Queues the removal of a box; false when the id is unknown or already removed. Removing a box
  // that was never applied simply forgets it.
  bool RemoveObstacle(NavObstacleId id);
  bool HasPendingChanges() const;
  // Applies every queued obstacle change before returning, in the order they were made.
  void Update();
  // Changed by every Update() that changed the mesh, and never the same for two meshes; agents
  // re-plan when it moves.
  std::uint64_t revision() const;

  // Path from start to end. When end is off the mesh the path goes to the nearest point on it,
  // and when that is unreachable, to the reachable point nearest to it. Empty when start or end
  // has no mesh anywhere near.
  NavPath Plan(glm::vec3 start, glm::vec3 end) const;
  std::vector<glm::vec3> FindPath(glm::vec3 start, glm::vec3 end) const;
  // The point of the mesh nearest to p (searching ever wider, up to about a hundred units).
  std::optional<glm::vec3> NearestPoint(glm::vec3 p) const;
  // Whether p stands on the walkable area (its outline included), within the climb height of it.
  bool IsOnMesh(glm::vec3 p) const;
  // Walks a straight line over the mesh from start towards end; returns where it first leaves
  // the walkable area, or nothing when the whole line is walkable. A start off the mesh is
  // blocked at once.
  std::optional<glm::vec3> Raycast(glm::vec3 start, glm::vec3 end) const;

 private:
  struct Impl;
  std::unique_ptr<Impl> m_impl;
};

}  // namespace eng
