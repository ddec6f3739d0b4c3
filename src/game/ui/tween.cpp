/*
 * Advances a timed animation and hands its progress to the derived class's Apply, switching its
 * own updates off at the end.
 */
#include "game/ui/tween.h"

#include <algorithm>

#include "engine/core/scene.h"
#include "engine/templates/field_reader.h"

void Tween::Read(eng::FieldReader& r) {
  r.Field("duration", duration);
  r.Field("playOnEnable", playOnEnable);
}

void Tween::OnEnable() {
  if (playOnEnable) Play();
  else if (!m_playing) SetUpdating(false);
}

void Tween::Play() {
  m_time = 0;
  m_playing = true;
  Apply(0);
  SetUpdating(true);
}

void Tween::JumpToEnd() {
  m_playing = false;
  Apply(1);
  SetUpdating(false);
}

void Tween::Update() {
  if (!m_playing) return;
  m_time += scene().time().deltaTime;
  // A duration of zero or less ends the animation on its first update.
  float t = duration > 0 ? std::min(1.0f, m_time / duration) : 1.0f;
  Apply(t);
  if (t >= 1) {
    m_playing = false;
    SetUpdating(false);
  }
}
