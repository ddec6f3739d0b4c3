/*
 * Moves a character by applying the whole motion first and then pushing the end position out of
 * solid colliders, which makes it slide along walls. Move picks the solids that overlap the
 * capsule's height and PushOut works out the correction on the ground plane, so y is never
 * corrected. Only the end position is tested, not the path to it.
 */
#include "engine/physics/character_controller.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/physics/physics.h"
#include "engine/templates/field_reader.h"

namespace eng {

// Collider::Read is not called, so shape, isTrigger and size in a template have no effect here.
void CharacterController::Read(FieldReader& r) {
  r.Field("center", center);
  r.Field("radius", radius);
  r.Field("height", height);
}

namespace {

// Pushes a circle (centre p on the ground plane, radius r) out of a solid volume. Returns the
// correction to apply.
glm::vec2 PushOut(glm::vec2 p, float r, const Collider::WorldShape& s) {
  // Spheres and capsules count as circles about their centre: radii 0.35 and 0.5 with centres 0.6
  // apart give a push of 0.25.
  if (s.shape != ColliderShape::Box) {
    glm::vec2 c(s.center.x, s.center.z);
    glm::vec2 d = p - c;
    float dist = glm::length(d);
    float reach = r + s.radius;
    if (dist >= reach) return glm::vec2(0);
    // Coinciding centres give no direction to divide out, so +x is chosen.
    if (dist < 1e-6f) return glm::vec2(reach, 0);
    return d / dist * (reach - dist);
  }
  // Box: work in its axes projected on the ground (boxes are only turned about y here).
  glm::vec2 ax(s.axes[0].x, s.axes[0].z), az(s.axes[2].x, s.axes[2].z);
  // An axis that points straight up has no length on the ground and cannot be normalised.
  if (glm::length(ax) < 1e-4f || glm::length(az) < 1e-4f) return glm::vec2(0);
  ax = glm::normalize(ax);
  az = glm::normalize(az);
  glm::vec2 d = p - glm::vec2(s.center.x, s.center.z);
  float lx = glm::dot(d, ax), lz = glm::dot(d, az);
  float hx = s.halfExtents.x, hz = s.halfExtents.z;
  // The clamped point is the box's nearest point to the centre; the offset from it is zero when
  // the centre lies inside.
  float cx = std::clamp(lx, -hx, hx), cz = std::clamp(lz, -hz, hz);
  float ex = lx - cx, ez = lz - cz;
  float dist = std::sqrt(ex * ex + ez * ez);
  if (dist >= r) return glm::vec2(0);
  if (dist > 1e-6f) return (ax * ex + az * ez) / dist * (r - dist);
  // Centre inside the box: leave through the nearest face.
  float px = hx - std::abs(lx) + r, pz = hz - std::abs(lz) + r;
  // With half extents 2 and 1, radius 0.35 and the centre at (1.5, 0), the exits cost 0.85 and
  // 1.35, so it leaves by 0.85 along +x.
  if (px < pz) return ax * (lx >= 0 ? px : -px);
  return az * (lz >= 0 ? pz : -pz);
}

}  // namespace

// While the component is inactive or disabled the motion is applied without any collision test.
glm::vec3 CharacterController::Move(const glm::vec3& motion) {
  Transform& t = transform();
  glm::vec3 start = t.position();
  glm::vec3 pos = start + motion;
  if (isActiveAndEnabled()) {
    const float bottom = pos.y + center.y - height * 0.5f, top = pos.y + center.y + height * 0.5f;
    // A push out of one solid can lead into another, so the solids are gone through again, at most
    // three times.
    for (int iteration = 0; iteration < 3; ++iteration) {
      bool moved = false;
      for (Collider* solid : scene().physics().Solids()) {
        if (solid->gameObject() == gameObject()) continue;
        Collider::WorldShape s = solid->World();
        float sBottom, sTop;
        if (s.shape == ColliderShape::Box) {
          // Half the vertical extent of the box, whatever way it is turned.
          float reachY = std::abs(s.axes[0].y) * s.halfExtents.x + std::abs(s.axes[1].y) * s.halfExtents.y +
                         std::abs(s.axes[2].y) * s.halfExtents.z;
          sBottom = s.center.y - reachY;
          sTop = s.center.y + reachY;
        } else {
          sBottom = std::min(s.segA.y, s.segB.y) - s.radius;
          sTop = std::max(s.segA.y, s.segB.y) + s.radius;
        }
        // A floor slab under the feet does not block walking.
        if (sTop <= bottom + 0.05f || sBottom >= top) continue;
        glm::vec2 push = PushOut(glm::vec2(pos.x, pos.z), radius, s);
        if (push.x != 0 || push.y != 0) {
          pos.x += push.x;
          pos.z += push.y;
          moved = true;
        }
      }
      if (!moved) break;
    }
  }
  t.SetPosition(pos);
  float dt = scene().time().deltaTime;
  // Uses the corrected displacement, so walking straight into a wall gives little or no speed; a
  // zero time step gives zero instead of a division by zero.
  velocity = dt > 0 ? (pos - start) / dt : glm::vec3(0);
  return pos - start;
}

}  // namespace eng
