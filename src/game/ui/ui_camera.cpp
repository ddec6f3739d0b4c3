#include "game/ui/ui_camera.h"

#include <cstring>
#include <iterator>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/scene.h"
#include "engine/ui/ui_elements.h"
#include "game/core/camera_follow.h"

namespace game {

namespace ui {

eng::CameraView MainCamera(eng::Scene& scene) {
  eng::CameraView view;
  view.screenSize = scene.input().screenSize;
  glm::vec3 position(0, 14, -11);
  glm::quat rotation = eng::EulerToQuat({51, 0, 0});
  float fov = 40;
  float aspect = view.screenSize.y > 0 ? view.screenSize.x / view.screenSize.y : 1.0f;
  if (CameraFollow* rig = CameraFollow::existing()) {
    position = rig->transform().position();
    rotation = rig->transform().rotation();
    fov = rig->FieldOfViewFor(aspect);
  }
  // Every marker asks for the view every frame, mostly of a camera that has not moved since
  // the last ask: the matrices are made again only when what they are made of changed.
  const float key[] = {view.screenSize.x, view.screenSize.y, position.x, position.y, position.z,
                       rotation.x,        rotation.y,        rotation.z, rotation.w, fov};
  static float s_key[std::size(key)] = {};
  static eng::CameraView s_view;
  static bool s_made = false;
  if (s_made && std::memcmp(key, s_key, sizeof key) == 0) return s_view;
  view.position = position;
  view.forward = rotation * glm::vec3(0, 0, 1);
  // The scene camera looks along its +z; GL view space looks along -z, so z is mirrored.
  glm::mat4 world = glm::translate(glm::mat4(1.0f), position) * glm::mat4_cast(rotation);
  glm::mat4 viewMatrix = glm::scale(glm::mat4(1.0f), glm::vec3(1, 1, -1)) * glm::inverse(world);
  view.viewProjection = glm::perspective(glm::radians(fov), aspect, 0.3f, 200.0f) * viewMatrix;
  std::memcpy(s_key, key, sizeof key);
  s_view = view;
  s_made = true;
  return view;
}

eng::CanvasView Canvas(eng::Scene& scene) {
  eng::CanvasView c;
  c.screenSize = scene.input().screenSize;
  c.size = c.screenSize;
  return c;
}

glm::vec2 WorldToCanvas(eng::Scene& scene, glm::vec3 world) {
  return eng::Function::WorldToUISpace(MainCamera(scene), Canvas(scene), world);
}

glm::vec2 CanvasToScreen(eng::Scene& scene, glm::vec2 canvas) {
  eng::CanvasView c = Canvas(scene);
  return canvas * (c.screenSize / c.size) + c.screenSize * 0.5f;
}

glm::vec2 ScreenToCanvas(eng::Scene& scene, glm::vec2 screen) {
  return eng::Function::ScreenToUISpace(Canvas(scene), screen);
}

glm::vec2 WorldToScreen(eng::Scene& scene, glm::vec3 world) {
  return CanvasToScreen(scene, WorldToCanvas(scene, world));
}

glm::vec2 ScreenPointOf(eng::Scene& scene, const eng::Transform& t) {
  if (auto* e = t.gameObject()->GetComponent<eng::UIElement>())
    return e->RectMin(scene.input().screenSize) + e->size * 0.5f;
  return WorldToScreen(scene, t.position());
}

}  // namespace ui

}  // namespace game
