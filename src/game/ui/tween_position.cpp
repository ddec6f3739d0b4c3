/*
 * Slides an object in a straight line between two local positions, starting at `from` as soon as
 * Play is called.
 */
#include "game/ui/tween_position.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/templates/field_reader.h"

void TweenPosition::Read(eng::FieldReader& r) {
  r.Field("from", from);
  r.Field("to", to);
  r.Field("duration", duration);
  r.Field("playOnEnable", playOnEnable);
}

void TweenPosition::OnEnable() {
  if (playOnEnable) Play();
  else if (!m_playing) SetUpdating(false);
}

void TweenPosition::Play() {
  m_time = 0;
  m_playing = true;
  transform().localPosition = from;
  SetUpdating(true);
}

void TweenPosition::Update() {
  if (!m_playing) return;
  m_time += scene().time().deltaTime;
  // With a duration of 2, half a second gives 0.25. The cap keeps a long frame from carrying the
  // object past `to`.
  float t = duration > 0 ? std::min(1.0f, m_time / duration) : 1.0f;
  transform().localPosition = glm::mix(from, to, t);
  if (t >= 1) {
    m_playing = false;
    SetUpdating(false);
  }
}
