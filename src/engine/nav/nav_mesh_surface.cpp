/*
 * Turns a scene's floors, obstacles and box colliders into one navigation mesh and lets other code
 * find it by scene. Build() collects the input in world space, constructs the mesh, gives it a new
 * serial, registers the surface in a shared table and then has carving obstacles queue their cuts.
 * Obstacles and agents look the surface up through that table and compare serials, which is how
 * they recognise ids and paths from an earlier mesh.
 */
#include "engine/nav/nav_mesh_surface.h"

#include <cmath>
#include <stdexcept>
#include <utility>

#include <fmt/format.h>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/physics/collider.h"
#include "engine/templates/field_reader.h"

namespace eng {
namespace {

// One surface per scene holds the mesh; a handle, so a destroyed surface reads as gone.
std::vector<std::pair<const Scene*, Ref<NavMeshSurface>>> g_surfaces;
// Shared by all surfaces, so two builds don't get the same serial even when another surface takes
// over a scene. Starting at 1 leaves 0 for an agent that has no mesh.
uint64_t g_nextSerial = 1;

// The surface that built last wins: its handle replaces the stored one, which keeps one entry per
// scene.
void SetSurfaceFor(const Scene& scene, NavMeshSurface* surface) {
  for (auto& [s, ref] : g_surfaces)
    if (s == &scene) {
      ref = surface;
      return;
    }
  g_surfaces.emplace_back(&scene, surface);
}

// Drops the entry when it belongs to this surface or its handle has expired. An entry of another
// live surface stays, so destroying a replaced surface doesn't unregister its successor.
void ForgetSurface(const Scene& scene, const NavMeshSurface* surface) {
  for (auto it = g_surfaces.begin(); it != g_surfaces.end(); ++it)
    if (it->first == &scene && (it->second.get() == surface || !it->second)) {
      g_surfaces.erase(it);
      return;
    }
}

glm::vec2 GroundScale(const Transform& t) {
  glm::vec3 s = t.lossyScale();
  return {std::abs(s.x), std::abs(s.z)};
}

}  // namespace

// Heading of the rotated +Z axis: a quarter turn about +Y takes it to (1, 0, 0), and atan2(1, 0)
// gives 90 degrees. Pitch and roll are lost, and an axis pointing straight up or down has no
// heading, so it yields 0.
float YawOf(const glm::quat& rotation) {
  glm::vec3 f = rotation * glm::vec3(0, 0, 1);
  if (std::abs(f.x) < 1e-6f && std::abs(f.z) < 1e-6f) return 0;
  return glm::degrees(std::atan2(f.x, f.z));
}

NavMeshSurface* NavMeshSurfaceFor(const Scene& scene) {
  for (auto it = g_surfaces.begin(); it != g_surfaces.end(); ++it) {
    if (it->first != &scene) continue;
    if (NavMeshSurface* s = it->second.get()) return s;
    g_surfaces.erase(it);
    return nullptr;
  }
  return nullptr;
}

NavMesh* NavMeshFor(const Scene& scene) {
  NavMeshSurface* s = NavMeshSurfaceFor(scene);
  return s ? s->navMesh() : nullptr;
}

void NavMeshFloor::Read(FieldReader& r) {
  r.Field("center", center);
  r.Field("size", size);
}

NavFloor NavMeshFloor::World() const {
  const Transform& t = transform();
  // size is a full extent: (4, 2) under a ground scale of (2, 1) gives half sizes of (4, 1).
  return NavFloor{t.TransformPoint(center), 0.5f * size * GroundScale(t), YawOf(t.rotation())};
}

void NavMeshObstacle::Read(FieldReader& r) {
  r.Field("center", center);
  r.Field("size", size);
  r.Field("carve", carve);
}

NavBox NavMeshObstacle::World() const {
  const Transform& t = transform();
  glm::vec3 s = glm::abs(t.lossyScale());
  return NavBox{t.TransformPoint(center), 0.5f * size * s, YawOf(t.rotation())};
}

void NavMeshObstacle::OnEnable() {
  if (carve) AttachCut();
}

void NavMeshObstacle::OnDisable() { DetachCut(); }

bool NavMeshObstacle::IsCarving() const {
  const NavMeshSurface* s = NavMeshSurfaceFor(scene());
  return m_cut != kNoNavObstacle && s && s->navMesh() && s->buildSerial() == m_cutSerial;
}

void NavMeshObstacle::AttachCut() {
  NavMeshSurface* s = NavMeshSurfaceFor(scene());
  if (!s || !s->navMesh()) return;
  // Both OnEnable() and Build() come here, so a box already cut from this build isn't added twice.
  // After a rebuild the serial differs and the box is added anew.
  if (m_cut != kNoNavObstacle && m_cutSerial == s->buildSerial()) return;
  NavBox box = World();
  m_cut = s->navMesh()->AddBoxObstacle(box.centre, box.halfExtents, box.yawDegrees);
  m_cutSerial = s->buildSerial();
}

void NavMeshObstacle::DetachCut() {
  NavMeshSurface* s = NavMeshSurfaceFor(scene());
  // A cut made on a mesh that has since been rebuilt went with that mesh.
  if (m_cut != kNoNavObstacle && s && s->navMesh() && m_cutSerial == s->buildSerial())
    s->navMesh()->RemoveObstacle(m_cut);
  m_cut = kNoNavObstacle;
}

void NavMeshSurface::Read(FieldReader& r) {
  r.Field("childrenOnly", childrenOnly);
  r.Field("useColliders", useColliders);
  r.Field("buildOnStart", buildOnStart);
  r.Field("agentRadius", settings.agentRadius);
  r.Field("agentHeight", settings.agentHeight);
  r.Field("agentClimb", settings.agentClimb);
  r.Field("cellSize", settings.cellSize);
  r.Field("cellHeight", settings.cellHeight);
  r.Field("tileCells", settings.tileCells);
  r.Field("maxObstaclePieces", settings.maxObstaclePieces);
  if (const auto* list = r.Raw("floors")) {
    if (!list->is_array()) r.Fail("floors", "expected an array of floors");
    floors.clear();
    for (size_t i = 0; i < list->size(); ++i) {
      const auto& f = (*list)[i];
      const std::string at = fmt::format("floors/{}", i);
      if (!f.is_object()) r.Fail(at, "expected { \"center\", \"size\", \"yaw\" }");
      NavFloor floor;
      glm::vec2 size{0.0f};
      try {
        for (auto& [k, v] : f.items()) {
          if (k == "center") floor.centre = v.get<glm::vec3>();
          else if (k == "size") size = v.get<glm::vec2>();
          else if (k == "yaw") floor.yawDegrees = v.get<float>();
          else if (k.rfind("//", 0) != 0) r.Fail(at + "/" + k, "unknown key \"" + k + "\"");
        }
      } catch (const nlohmann::json::exception& e) {
        r.Fail(at, e.what());
      }
      // Halved after the loop because the keys may come in any order; without a size the floor has
      // zero extent.
      floor.halfSize = 0.5f * size;
      floors.push_back(floor);
    }
  }
}

void NavMeshSurface::Start() {
  if (buildOnStart) Build();
}

void NavMeshSurface::Update() {
  // Obstacle cuts queued during the last frame; agents also apply them before they plan, so
  // the order of components in the frame doesn't matter.
  if (m_mesh && m_mesh->HasPendingChanges()) m_mesh->Update();
}

void NavMeshSurface::OnDestroy() {
  ForgetSurface(scene(), this);
  m_mesh.reset();
}

NavBuildInput NavMeshSurface::CollectInput() const {
  NavBuildInput in;
  const Transform& t = transform();
  const glm::vec2 scale = GroundScale(t);
  const float yaw = YawOf(t.rotation());
  for (const NavFloor& f : floors)
    in.floors.push_back(NavFloor{t.TransformPoint(f.centre), f.halfSize * scale, yaw + f.yawDegrees});

  // The null pointer argument just carries a type for the lambda to deduce; it is never
  // dereferenced.
  auto gather = [&](auto* sample) {
    using T = std::remove_pointer_t<decltype(sample)>;
    return childrenOnly ? gameObject()->GetComponentsInChildren<T>() : scene().FindObjectsOfType<T>();
  };
  for (NavMeshFloor* f : gather(static_cast<NavMeshFloor*>(nullptr)))
    if (f->isActiveAndEnabled()) in.floors.push_back(f->World());
  // Carving obstacles are left out because Build() has them cut from the finished mesh, where they
  // can be removed again.
  for (NavMeshObstacle* o : gather(static_cast<NavMeshObstacle*>(nullptr)))
    if (o->isActiveAndEnabled() && !o->carve) in.obstacles.push_back(o->World());
  if (useColliders) {
    for (Collider* c : gather(static_cast<Collider*>(nullptr))) {
      if (!c->isActiveAndEnabled() || c->isTrigger || c->IsCharacter() || c->shape != ColliderShape::Box) continue;
      Collider::WorldShape w = c->World();
      // The box keeps just a yaw, so a tilted collider goes in upright with its extents unchanged.
      in.obstacles.push_back(NavBox{w.center, w.halfExtents, YawOf(glm::quat_cast(w.axes))});
    }
  }
  return in;
}

bool NavMeshSurface::Build() { return Build(CollectInput()); }

bool NavMeshSurface::Build(const NavBuildInput& input) {
  std::unique_ptr<NavMesh> mesh;
  try {
    // Built into a local first: when the constructor throws, the old mesh, its serial and its
    // table entry stay in use.
    mesh = std::make_unique<NavMesh>(input, settings);
  } catch (const std::exception& e) {
    log::Error(fmt::format("NavMeshSurface {}: {}", gameObject()->name, e.what()));
    return false;
  }
  // The agents on the old mesh hold its address until they see the new serial, and they only
  // look at it from their own updates, so it can go now.
  m_mesh = std::move(mesh);
  // The serial and the table entry must be in place before the loop below, because AttachCut()
  // finds the surface through the table and stores its serial with the cut.
  m_serial = g_nextSerial++;
  SetSurfaceFor(scene(), this);
  for (NavMeshObstacle* o : scene().FindObjectsOfType<NavMeshObstacle>())
    if (o->carve) o->AttachCut();
  m_mesh->Update();
  return true;
}

// If this surface held the scene's entry, enabled agents find no mesh at their next update and
// keep their destination for a later build.
void NavMeshSurface::Clear() {
  ForgetSurface(scene(), this);
  m_mesh.reset();
}

}  // namespace eng
