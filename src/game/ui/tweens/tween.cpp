/*
 * Turns elapsed time into a blend ratio for the derived class's Apply. Play and PlayReverse set up
 * a pass, Update uses up m_wait before it moves m_time, and EndPass picks what follows. Stop and
 * the two jumps switch updating off; the play calls switch it on again.
 */
#include "game/ui/tweens/tween.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/templates/field_reader.h"

namespace game {

void Tween::Read(eng::FieldReader& r) {
  r.Field("duration", duration);
  r.Field("playOnEnable", playOnEnable);
  int type = int(playType);
  if (r.Field("playType", type)) {
    if (type < 0 || type > 2) r.Fail("playType", "expected 0 (Once), 1 (PingPong) or 2 (Loop)");
    playType = TweenPlayType(type);
  }
  r.Field("startDelay", startDelay);
  r.Field("playDelay", playDelay);
  r.Field("randPlay", randPlay);
  r.Field("curve", curve);
  r.Ref("target", target);
}

void Tween::SetTarget(eng::Transform* moved) { target = moved ? moved->gameObject() : nullptr; }

eng::Transform& Tween::Target() {
  eng::GameObject* t = target.get();
  return t ? t->transform() : transform();
}

void Tween::OnEnable() {
  if (playOnEnable) Play();
  else if (!m_playing) SetUpdating(false);
}

float Tween::Wait(float authored) {
  if (!randPlay || authored <= 0) return authored;
  return scene().random().Range(0.0f, authored);
}

void Tween::Play() {
  OnPlay();
  m_time = 0;
  m_reverse = false;
  m_wait = Wait(startDelay);
  m_playing = true;
  Apply(Ratio(0));
  SetUpdating(true);
}

// Unlike Play, this neither runs OnPlay nor applies a first ratio, so the target keeps its pose
// until the wait is over.
void Tween::PlayReverse() {
  m_time = duration;
  m_reverse = true;
  m_wait = Wait(startDelay);
  m_playing = true;
  SetUpdating(true);
}

void Tween::Stop() {
  m_playing = false;
  SetUpdating(false);
}

void Tween::JumpToEnd() {
  m_playing = false;
  m_reverse = false;
  Apply(Ratio(1));
  SetUpdating(false);
}

void Tween::JumpToStart() {
  m_playing = false;
  m_reverse = false;
  Apply(Ratio(0));
  SetUpdating(false);
}

void Tween::Update() {
  if (!m_playing) return;
  float dt = scene().time().deltaTime;
  if (m_wait > 0) {
    m_wait -= dt;
    // The frame that uses up the wait does not move the tween; the pass starts on the next one.
    return;
  }
  m_time += m_reverse ? -dt : dt;
  float progress = duration > 0 ? std::clamp(m_time / duration, 0.0f, 1.0f) : (m_reverse ? 0.0f : 1.0f);
  Apply(Ratio(progress));
  if ((!m_reverse && progress >= 1) || (m_reverse && progress <= 0)) EndPass();
}

void Tween::EndPass() {
  switch (playType) {
    case TweenPlayType::Once:
      Stop();
      break;
    case TweenPlayType::PingPong:
      m_wait = Wait(playDelay);
      // Set to the exact end of the finished pass, so time run past it is not carried into the way
      // back.
      m_time = m_reverse ? 0 : duration;
      m_reverse = !m_reverse;
      break;
    case TweenPlayType::Loop:
      m_wait = Wait(playDelay);
      m_time = m_reverse ? duration : 0;
      break;
  }
}

}  // namespace game
