#pragma once
// The camera rig: follows one target at a fixed offset and can glide to another target.
// Its goal is always target + direction * distance; its rotation is never changed here.
#include <functional>

#include <glm/glm.hpp>

#include "game/core/component_singleton.h"

namespace game {

enum class CameraState : int32_t { Lock = 0, Move = 1 };

class CameraFollow : public game::ComponentSingleton<CameraFollow> {
 public:
  void Read(eng::FieldReader& reader) override;
  void Awake() override;
  void LateUpdate() override;

  void FollowStart(eng::Transform* target, bool direct, std::function<void()> arriveAction);
  void FollowEnd();
  eng::Transform* Target() const;

  float cameraSpeed = 10;
  glm::vec3 direction{0, 1.2f, -1.0f};
  float distance = 12;
  // View of the camera for drawing: field of view and the pitch the rig is authored with.
  float fieldOfView = 40;
  // The vertical field of view to draw with on a screen of this width/height. `fieldOfView` is
  // authored for a landscape 16:9 screen; a narrower one (a phone held upright) widens it by the
  // square root of how much narrower it is, so the floor seen across it narrows less than the
  // screen and the world keeps its size against the HUD.
  float FieldOfViewFor(float aspect) const;
  glm::vec3 cameraEuler{48, 0, 0};
  // Which layers the view draws; 0 draws no world at all (the developer panel's camera switch).
  // There is one layer today, so any other value draws everything.
  int32_t cullingMask = -1;

  float m_cameraSpeed = 0;
  CameraState cameraState = CameraState::Lock;

 private:
  glm::vec3 Goal() const;
  eng::Ref<eng::GameObject> target;
  std::function<void()> arriveAction;
};

}  // namespace game
