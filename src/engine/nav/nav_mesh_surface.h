#pragma once
// Where a scene's walkable area comes from, and who holds it.
//
// A NavMeshSurface builds a NavMesh when asked (Build(), usually by the stage once its
// template is in the scene) and becomes the mesh of its scene: NavMeshFor(scene) answers it,
// and every NavMeshAgent of the scene walks on it. Building again replaces the mesh; agents
// notice and re-plan to their destinations. Destroying the surface takes the mesh away
// (agents then stand still until another surface builds).
//
// What is walkable, all in world space at the time of the build:
//   - the surface's own "floors" (rectangles in the surface object's local space);
//   - every active NavMeshFloor (a rectangle on its object) under the surface, or in the whole
//     scene when "childrenOnly" is false;
//   - minus every active NavMeshObstacle with carve false found the same way, and, with
//     "useColliders", every solid box Collider found the same way (characters excepted).
// Active NavMeshObstacles with carve true are cut out at run time while they are enabled, with
// the mesh's tile-cache obstacles, so a table that grows only rebuilds the tiles it touches.
//
// JSON:
//   { "type": "NavMeshSurface", "childrenOnly": true, "useColliders": false,
//     "buildOnStart": false,
//     "agentRadius": 0.35, "agentHeight": 1.8, "agentClimb": 0.4,
//     "cellSize": 0.1, "cellHeight": 0.1, "tileCells": 64, "maxObstaclePieces": 1024,
//     "floors": [ { "center": [0, 0, 0], "size": [20, 12], "yaw": 0 } ] }
//   { "type": "NavMeshFloor", "center": [0, 0, 0], "size": [4, 4] }   top surface at center.y
//   { "type": "NavMeshObstacle", "center": [0, 0.5, 0], "size": [1, 1, 1], "carve": true }
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/nav/nav_mesh.h"

namespace eng {

class NavMeshObstacle;

// A walkable rectangle on its object: `size` (x, z) about `center`, following the object's
// position, yaw and scale.
class NavMeshFloor : public Component {
 public:
  glm::vec3 center{0.0f};
  glm::vec2 size{1.0f};
  void Read(FieldReader& reader) override;
  void Awake() override { SetUpdating(false); }
  NavFloor World() const;
};

// A box the agents walk around: baked into the mesh at the build (carve false) or cut out of
// it while enabled (carve true). A carving obstacle that moves must be disabled and enabled
// again to move its cut.
class NavMeshObstacle : public Component {
 public:
  glm::vec3 center{0.0f};
  glm::vec3 size{1.0f};
  bool carve = false;
  void Read(FieldReader& reader) override;
  void Awake() override { SetUpdating(false); }
  void OnEnable() override;
  void OnDisable() override;
  NavBox World() const;
  // Whether the cut is on the scene's current mesh.
  bool IsCarving() const;

 private:
  friend class NavMeshSurface;
  void AttachCut();
  void DetachCut();
  NavObstacleId m_cut = kNoNavObstacle;
  uint64_t m_cutSerial = 0;
};

class NavMeshSurface : public Component {
 public:
  NavSettings settings;
  std::vector<NavFloor> floors;  // local to this object
  bool childrenOnly = true;
  bool useColliders = false;
  bool buildOnStart = false;

  void Read(FieldReader& reader) override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  // Gathers the floors and obstacles and builds the mesh; false (with the reason logged) when
  // the build fails, in which case the previous mesh, if any, stays.
  bool Build();
  // Builds from input given in code instead of gathering it.
  bool Build(const NavBuildInput& input);
  NavBuildInput CollectInput() const;
  // Drops the mesh.
  void Clear();

  NavMesh* navMesh() const { return m_mesh.get(); }
  // Changes with every successful build, across all surfaces, so a holder of a mesh pointer can
  // tell a rebuilt mesh from the one it planned on even if it landed at the same address.
  uint64_t buildSerial() const { return m_serial; }

 private:
  std::unique_ptr<NavMesh> m_mesh;
  uint64_t m_serial = 0;
};

// The surface whose mesh the scene's agents walk on (the one built last), or null.
NavMeshSurface* NavMeshSurfaceFor(const Scene& scene);
// Its mesh, or null.
NavMesh* NavMeshFor(const Scene& scene);
// The yaw in degrees (NavMesh sense) of a world rotation's forward.
float YawOf(const glm::quat& rotation);

}  // namespace eng
