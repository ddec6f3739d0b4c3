#include "game/ui/hud/joystick.h"

#include "engine/core/scene.h"
#include "engine/templates/field_reader.h"
#include "game/core/camera_follow.h"
#include "game/core/game_manager.h"
#include "game/core/stage.h"

namespace game {

void Joystick::Read(eng::FieldReader& r) {
  VirtualJoystick::Read(r);
  r.Field("fixedPosition", fixedPosition);
}

void Joystick::SetEnable(bool enable) {
  const bool was = m_enable;
  m_enable = enable;
  if (!enable) {
    touchDown = false;
    SetBackgroundVisible(false);
    falseTime = 0;
  } else if (!was && (holding() || m_keyboardActive)) {
    // A finger (or key) held through a camera show steers again as soon as the show ends:
    // the centre stays where it landed and the push is where the finger is now, so a drag
    // made during the show counts without the finger having to move again.
    touchDown = true;
    SetBackgroundVisible(true);
    SetInputFromOffset(m_pointer - m_center);
  }
}

void Joystick::OnPointerDown(glm::vec2 p) {
  m_pointer = p;
  if (!m_enable) {
    // Remember where the finger landed, so that it steers once the stick is back on.
    m_center = p;
    return;
  }
  touchDown = true;
  VirtualJoystick::OnPointerDown(p);
}

void Joystick::OnDrag(glm::vec2 p) {
  m_pointer = p;
  if (!m_enable) return;
  VirtualJoystick::OnDrag(p);
}

void Joystick::OnPointerUp(glm::vec2 p) {
  if (fixedPosition) return;
  if (!m_enable) {
    // Lifted during a camera show: nothing is held once the stick is back on.
    ResetInput();
    return;
  }
  touchDown = false;
  VirtualJoystick::OnPointerUp(p);
}

void Joystick::Update() {
  VirtualJoystick::Update();
  if (m_enable) return;
  falseTime += scene().time().deltaTime;
  if (falseTime <= kSafetyTime) return;
  SetEnable(true);
  Stage* stage = GameManager::instance()->CurrentStage.get();
  eng::Transform* player = stage ? stage->PlayerTransform() : nullptr;
  CameraFollow* cam = CameraFollow::instance();
  if (player && cam->Target() != player) cam->FollowStart(player, false, [] {});
}

}  // namespace game
