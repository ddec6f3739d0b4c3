#include "game/core/stage.h"

#include "engine/core/game_object.h"
#include "engine/templates/field_reader.h"
#include "game/core/camera_follow.h"
#include "game/core/travel.h"

void Stage::Read(eng::FieldReader& r) {
  r.Field("m_buffet", m_buffet);
  r.Ref("player", player);
  r.Ref("travel", travel);
}

void Stage::Initialize() {
  if (eng::Transform* p = PlayerTransform()) CameraFollow::instance()->FollowStart(p, true, {});
}

void Stage::Clear() {}

eng::Transform* Stage::PlayerTransform() const {
  eng::GameObject* p = player.get();
  return p ? &p->transform() : nullptr;
}
