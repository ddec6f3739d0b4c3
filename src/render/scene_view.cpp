/*
 * Walks the scene's components and flattens them into a DrawList, which the render passes read
 * without touching the scene again. World content goes through the ToRender overloads, which are
 * the one place where handedness changes. UI content is already in screen pixels with y up and
 * skips the mirror. The order of calls on the list matters for UI, since UiPass paints items in
 * the order they were added.
 */
#include "render/scene_view.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/transform.h"
#include "engine/ui/ui_elements.h"
#include "engine/ui/virtual_joystick.h"
#include "engine/visual/visual_components.h"

namespace render {
namespace {
// Negating z is its own inverse, so this one matrix converts in both directions.
const glm::mat4 kMirror = glm::scale(glm::mat4(1.0f), glm::vec3(1, 1, -1));

// There is no default case, so a compiler can warn when the engine enum gains a value. The return
// after the switch covers values outside the enum.
ShapeKind ToKind(eng::ShapeKind k) {
  switch (k) {
    case eng::ShapeKind::Box: return ShapeKind::Box;
    case eng::ShapeKind::Cylinder: return ShapeKind::Cylinder;
    case eng::ShapeKind::Sphere: return ShapeKind::Sphere;
    case eng::ShapeKind::Capsule: return ShapeKind::Capsule;
    case eng::ShapeKind::Cone: return ShapeKind::Cone;
    case eng::ShapeKind::Plane: return ShapeKind::Plane;
  }
  return ShapeKind::Box;
}
}  // namespace

glm::vec3 ToRender(const glm::vec3& p) { return glm::vec3(p.x, p.y, -p.z); }
// Mirroring on both sides changes basis rather than reflecting the object: the determinant keeps
// its sign, so triangle winding survives. A translation of (1, 2, 3) becomes (1, 2, -3).
glm::mat4 ToRender(const glm::mat4& m) { return kMirror * m * kMirror; }

Camera ToRenderCamera(const ViewCamera& c) {
  Camera cam;
  cam.position = ToRender(c.position);
  // Scene camera looks along +z; mirrored, that is the renderer's -z.
  glm::mat4 r = ToRender(glm::mat4_cast(c.rotation));
  // The double mirror leaves a pure rotation, which is what makes the conversion back to a
  // quaternion valid. A single mirror would give a reflection, which no quaternion can express.
  cam.rotation = glm::normalize(glm::quat_cast(glm::mat3(r)));
  cam.fovYDegrees = c.fovYDegrees;
  return cam;
}

void CollectWorld(const eng::Scene& scene, const ViewCamera& camera, DrawList& out) {
  out.camera = ToRenderCamera(camera);
  for (eng::ShapeRenderer* s : scene.FindObjectsOfType<eng::ShapeRenderer>()) {
    glm::vec3 size = s->size;
    // The renderer's capsule is 1 wide and 2 tall.
    if (s->shape == eng::ShapeKind::Capsule) size.y *= 0.5f;
    // Read right to left: scale the unit shape, rotate it, then move it by the offset, all within
    // the object's own space. The object's transform applies after that.
    glm::mat4 local = glm::translate(glm::mat4(1.0f), s->offset) *
                      glm::mat4_cast(eng::EulerToQuat(s->rotation)) * glm::scale(glm::mat4(1.0f), size);
    glm::mat4 world = s->transform().localToWorldMatrix() * local;
    // The mirror comes last, once the full scene-space matrix is known. Both the component's
    // shadow flag and its castShadows must be set for a shadow.
    out.AddShape(ToKind(s->shape), ToRender(world), s->color, s->shadow && s->castShadows);
  }
  for (eng::SpriteRenderer* s : scene.FindObjectsOfType<eng::SpriteRenderer>()) {
    glm::vec3 p = s->transform().TransformPoint(s->offset);
    if (s->flat) {
      // Only the position comes from the transform; its rotation and scale do not affect a flat
      // sprite's size or heading. The sprite's y size becomes the plane's extent along z.
      glm::mat4 m = glm::translate(glm::mat4(1.0f), p) * glm::scale(glm::mat4(1.0f), glm::vec3(s->size.x, 1, s->size.y));
      out.AddShape(ShapeKind::Plane, ToRender(m), s->color);
    } else {
      out.AddBillboard(ToRender(p), s->size, s->color, s->sprite);
    }
  }
  for (eng::TextMesh* t : scene.FindObjectsOfType<eng::TextMesh>()) {
    if (t->text.empty()) continue;
    auto& label = out.AddLabel(ToRender(t->transform().TransformPoint(t->offset)), t->text, t->pixelSize, t->color);
    // An outline alpha above zero makes UiPass draw offset copies beneath the label.
    label.outline = glm::vec4(0, 0, 0, 0.8f);
  }
  for (eng::ParticleSystem* ps : scene.FindObjectsOfType<eng::ParticleSystem>()) {
    for (const auto& p : ps->particles()) {
      // Opacity falls linearly with age: at age 1 of a lifetime of 4 the particle keeps 0.75 of
      // its alpha. A lifetime of zero or less gives 0, which also avoids the division.
      float life = ps->lifetime > 0 ? 1.0f - p.age / ps->lifetime : 0.0f;
      glm::vec4 c = ps->color;
      c.a *= life;
      out.AddBillboard(ToRender(p.position), glm::vec2(ps->particleSize), c);
    }
  }
}

void CollectUi(const eng::Scene& scene, glm::vec2 screen, DrawList& out) {
  for (eng::UIElement* e : eng::UIElementsInDrawOrder(scene)) {
    glm::vec2 mn = e->RectMin(screen);
    // Elements that are neither images nor labels add nothing to the list.
    if (auto* img = dynamic_cast<eng::UIImage*>(e)) {
      auto& r = out.AddRect(mn, img->size, img->color, img->sprite);
      r.cornerRadius = img->cornerRadius;
      switch (img->fill) {
        case eng::UIFill::None: break;
        case eng::UIFill::Horizontal: r.fill = FillMode::Horizontal; break;
        case eng::UIFill::Vertical: r.fill = FillMode::Vertical; break;
        case eng::UIFill::Radial: r.fill = FillMode::Radial; break;
      }
      if (img->fill != eng::UIFill::None) r.fillAmount = img->fillAmount;
    } else if (auto* label = dynamic_cast<eng::UILabel*>(e)) {
      if (label->text.empty()) continue;
      HAlign h = label->align == eng::UITextAlign::Left    ? HAlign::Left
                 : label->align == eng::UITextAlign::Right ? HAlign::Right
                                                           : HAlign::Center;
      // The anchor has to match the alignment, because the text is laid out around it. A rectangle
      // at x = 100 and 200 wide anchors at 100, 200 or 300 for left, centre or right.
      float x = h == HAlign::Left ? mn.x : h == HAlign::Right ? mn.x + e->size.x : mn.x + e->size.x * 0.5f;
      glm::vec2 pos(x, mn.y + e->size.y * 0.5f);
      if (label->outline.a > 0)
        out.AddText(pos + glm::vec2(1.5f, -1.5f), label->text, label->pixelSize, label->outline, h, VAlign::Middle);
      out.AddText(pos, label->text, label->pixelSize, label->color, h, VAlign::Middle);
    }
  }
  for (eng::VirtualJoystick* j : scene.FindObjectsOfType<eng::VirtualJoystick>()) {
    if (!j->backgroundVisible() || j->visualScale <= 0) continue;
    const float r = j->radius * j->visualScale;
    // The handle's distance from the centre shrinks with the same scale as the radius, so the
    // stick keeps its proportions. At scale 0.5 a handle 40 pixels out is drawn 20 out.
    const glm::vec2 handle = j->backgroundCenter() + (j->handlePosition() - j->backgroundCenter()) * j->visualScale;
    out.AddCircle(j->backgroundCenter(), r, glm::vec4(1, 1, 1, 0.25f));
    out.AddCircle(j->backgroundCenter(), r, glm::vec4(1, 1, 1, 0.6f), 4.0f);
    out.AddCircle(handle, r * 0.42f, glm::vec4(1, 1, 1, 0.85f));
  }
}

}  // namespace render
