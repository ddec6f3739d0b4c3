#include "game/core/camera_follow.h"

#include <algorithm>
#include <cmath>

#include "engine/core/scene.h"
#include "engine/templates/field_reader.h"

namespace game {

void CameraFollow::Read(eng::FieldReader& r) {
  r.Field("cameraSpeed", cameraSpeed);
  r.Field("direction", direction);
  r.Field("distance", distance);
  r.Field("fieldOfView", fieldOfView);
  r.Field("cameraEuler", cameraEuler);
}

void CameraFollow::Awake() {
  ComponentSingleton::Awake();
  transform().SetEulerAngles(cameraEuler);
  // No following until someone asks for it.
  SetEnabled(false);
}

float CameraFollow::FieldOfViewFor(float aspect) const {
  constexpr float kAuthoredAspect = 16.0f / 9.0f;
  if (!(aspect > 0) || aspect >= kAuthoredAspect) return fieldOfView;
  // The floor seen across the screen shrinks with the square root of its narrowing: an upright
  // phone sees about half the landscape width, so the player and the stations around it fill
  // the screen, and a character stands as tall against sqrt(width x height) as on landscape
  // (the same rule the HUD is scaled by). Keeping the whole width made everything a third as
  // big, with the screen above and below the restaurant empty.
  float halfTan = std::tan(glm::radians(fieldOfView) * 0.5f) * std::sqrt(kAuthoredAspect / aspect);
  // Past about 120 degrees the picture is all distortion; a sliver of a window gets no more.
  return std::min(glm::degrees(2.0f * std::atan(halfTan)), 120.0f);
}

eng::Transform* CameraFollow::Target() const {
  eng::GameObject* t = target.get();
  return t ? &t->transform() : nullptr;
}

glm::vec3 CameraFollow::Goal() const {
  glm::vec3 dir = glm::length(direction) > 0 ? glm::normalize(direction) : glm::vec3(0, 1, 0);
  return Target()->position() + dir * distance;
}

void CameraFollow::FollowStart(eng::Transform* t, bool direct, std::function<void()> action) {
  SetEnabled(true);
  target = t ? t->gameObject() : nullptr;
  arriveAction = std::move(action);
  if (!t) return;
  if (direct) {
    cameraState = CameraState::Lock;
    transform().SetPosition(Goal());
  } else {
    cameraState = CameraState::Move;
    m_cameraSpeed = std::max(glm::distance(transform().position(), Goal()), cameraSpeed);
  }
}

void CameraFollow::FollowEnd() {
  target = nullptr;
  SetEnabled(false);
}

void CameraFollow::LateUpdate() {
  if (!Target()) return;
  glm::vec3 goal = Goal();
  if (cameraState == CameraState::Move) {
    glm::vec3 p = eng::MoveTowards(transform().position(), goal, m_cameraSpeed * scene().time().deltaTime);
    transform().SetPosition(p);
    glm::vec3 d = p - goal;
    if (glm::dot(d, d) < 0.1f) {
      cameraState = CameraState::Lock;
      auto action = std::move(arriveAction);
      arriveAction = nullptr;
      if (action) action();
    }
  } else {
    transform().SetPosition(goal);
  }
}

}  // namespace game
