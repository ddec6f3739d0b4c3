/*
 * Builds the camera's matrices, appends items to a frame's lists and converts between world points
 * and framebuffer pixels. The Add functions return a reference to the stored element so the caller
 * can set fields that have no parameter; it points into a vector, so use it before the next add to
 * that vector or a Clear. Rectangles, circles and texts share one vector, which preserves their
 * order among each other. WorldToScreen and ScreenToRay combine the same View and Projection, one
 * forwards and one inverted.
 */
#include "render/draw_list.h"

#include <glm/gtc/matrix_transform.hpp>

namespace render {

Camera Camera::LookAt(const glm::vec3& eye, const glm::vec3& target, const glm::vec3& up) {
  Camera camera;
  camera.position = eye;
  glm::vec3 direction = target - eye;
  // A zero-length direction cannot be normalised. When eye and target nearly coincide, the
  // rotation stays the identity and the camera looks along world -Z.
  if (glm::dot(direction, direction) > 1e-12f) {
    camera.rotation = glm::quatLookAt(glm::normalize(direction), up);
  }
  return camera;
}

glm::mat4 Camera::View() const {
  // Inverse of the camera's rigid transform; the rotation is normalised because quaternions
  // coming out of animation drift and a non-unit one would scale the whole world.
  glm::mat4 rotationInverse = glm::mat4_cast(glm::conjugate(glm::normalize(rotation)));
  // This is the inverse rotation times a translation by -position, so a point is moved first and
  // rotated second. With the identity rotation and the camera at (0, 10, 10), the world origin
  // becomes (0, -10, -10), ten units ahead.
  return glm::translate(rotationInverse, -position);
}

glm::mat4 Camera::Projection(float aspect) const {
  return glm::perspective(glm::radians(fovYDegrees), aspect > 0.0f ? aspect : 1.0f, nearPlane,
                          farPlane);
}

// Empties the four lists only; the clear colour, camera, light and shadow settings carry over
// until they are assigned again.
void DrawList::Clear() {
  shapes.clear();
  billboards.clear();
  labels.clear();
  ui.clear();
}

ShapeInstance& DrawList::AddShape(ShapeKind kind, const glm::mat4& model, const Color& color,
                                  bool shadowBlob) {
  return shapes.emplace_back(ShapeInstance{kind, model, color, shadowBlob});
}

ShapeInstance& DrawList::AddShape(ShapeKind kind, const glm::vec3& position,
                                  const glm::quat& rotation, const glm::vec3& size,
                                  const Color& color, bool shadowBlob) {
  // Scale acts first, in the shape's own axes, then rotation, then translation. A box of size (2,
  // 1, 1) turned 90 degrees about Y is therefore 2 long along world Z.
  glm::mat4 model = glm::translate(glm::mat4(1.0f), position) * glm::mat4_cast(rotation);
  model = glm::scale(model, size);
  return AddShape(kind, model, color, shadowBlob);
}

Billboard& DrawList::AddBillboard(const glm::vec3& position, const glm::vec2& size,
                                  const Color& color, std::string sprite) {
  Billboard& billboard = billboards.emplace_back();
  billboard.position = position;
  billboard.size = size;
  billboard.color = color;
  billboard.sprite = std::move(sprite);
  return billboard;
}

WorldLabel& DrawList::AddLabel(const glm::vec3& position, std::string text, float pixelSize,
                               const Color& color) {
  WorldLabel& label = labels.emplace_back();
  label.position = position;
  label.text = std::move(text);
  label.pixelSize = pixelSize;
  label.color = color;
  return label;
}

UiRect& DrawList::AddRect(const glm::vec2& min, const glm::vec2& size, const Color& color,
                          std::string sprite) {
  UiItem& item = ui.emplace_back();
  item.type = UiItem::Type::Rect;
  item.rect.min = min;
  item.rect.size = size;
  item.rect.color = color;
  item.rect.sprite = std::move(sprite);
  return item.rect;
}

UiCircle& DrawList::AddCircle(const glm::vec2& center, float radius, const Color& color,
                              float ringWidth) {
  UiItem& item = ui.emplace_back();
  item.type = UiItem::Type::Circle;
  item.circle = UiCircle{center, radius, color, ringWidth};
  return item.circle;
}

UiText& DrawList::AddText(const glm::vec2& position, std::string text, float pixelSize,
                          const Color& color, HAlign halign, VAlign valign) {
  UiItem& item = ui.emplace_back();
  item.type = UiItem::Type::Text;
  item.text.position = position;
  item.text.text = std::move(text);
  item.text.pixelSize = pixelSize;
  item.text.color = color;
  item.text.halign = halign;
  item.text.valign = valign;
  return item.text;
}

bool WorldToScreen(const Camera& camera, glm::ivec2 viewport, const glm::vec3& world,
                   glm::vec2& out) {
  float aspect = viewport.y > 0 ? float(viewport.x) / float(viewport.y) : 1.0f;
  glm::vec4 clip = camera.Projection(aspect) * camera.View() * glm::vec4(world, 1.0f);
  // For a perspective projection w is the distance ahead of the camera, and dividing by a negative
  // one would mirror the point onto the screen. A point ahead but outside the view still returns
  // true, with pixels beyond the viewport.
  if (clip.w <= 1e-6f) return false;
  glm::vec2 ndc = glm::vec2(clip) / clip.w;
  out = (ndc * 0.5f + 0.5f) * glm::vec2(viewport);
  return true;
}

void ScreenToRay(const Camera& camera, glm::ivec2 viewport, glm::vec2 screen,
                 glm::vec3& origin, glm::vec3& direction) {
  float aspect = viewport.y > 0 ? float(viewport.x) / float(viewport.y) : 1.0f;
  glm::mat4 inverse = glm::inverse(camera.Projection(aspect) * camera.View());
  glm::vec2 ndc = screen / glm::max(glm::vec2(viewport), glm::vec2(1.0f)) * 2.0f - 1.0f;
  // Depths -1 and 1 are the near and far planes in OpenGL's clip space, so the ray starts on the
  // near plane and not at the camera's position.
  glm::vec4 nearPoint = inverse * glm::vec4(ndc, -1.0f, 1.0f);
  glm::vec4 farPoint = inverse * glm::vec4(ndc, 1.0f, 1.0f);
  origin = glm::vec3(nearPoint) / nearPoint.w;
  direction = glm::normalize(glm::vec3(farPoint) / farPoint.w - origin);
}

}  // namespace render
