#pragma once
// Turns what a scene looks like (its shape, sprite, text and particle components, its UI
// elements and on-screen stick) into a draw list. Knows the engine's generic components only.
//
// The scene uses the editor's convention (y up, +z forward, left-handed); the renderer is
// right-handed and looks along -z, so every world position and rotation is mirrored in z on the
// way in. That keeps left and right where a player expects them.
#include <glm/glm.hpp>

#include "engine/core/scene.h"
#include "render/draw_list.h"

namespace render {

struct ViewCamera {
  glm::vec3 position{0.0f};
  glm::quat rotation{1, 0, 0, 0};  // scene convention: looks along its +z
  float fovYDegrees = 40;
};

// The mirror between scene and render space.
glm::vec3 ToRender(const glm::vec3& scenePoint);
glm::mat4 ToRender(const glm::mat4& sceneMatrix);
Camera ToRenderCamera(const ViewCamera& camera);

// Adds every active visual component of the scene to `out` and sets its camera.
void CollectWorld(const eng::Scene& scene, const ViewCamera& camera, DrawList& out);
// Adds every active UI element in hierarchy order (parents before children, siblings in
// order, so later siblings cover earlier ones), then the on-screen stick.
void CollectUi(const eng::Scene& scene, glm::vec2 screen, DrawList& out);

}  // namespace render
