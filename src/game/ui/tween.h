#pragma once
// Base of the little authored animations (position, scale) that stations play when they open.
#include "engine/core/component.h"

class Tween : public eng::Component {
 public:
  float duration = 0.5f;
  bool playOnEnable = false;

  void Read(eng::FieldReader& reader) override;
  void OnEnable() override;
  void Update() override;
  // Plays from the start.
  void Play();
  // Jumps to the end state without animating (a station that was open when the game loaded).
  void JumpToEnd();
  bool playing() const { return m_playing; }

 protected:
  // t runs from 0 to 1.
  virtual void Apply(float t) = 0;

 private:
  float m_time = 0;
  bool m_playing = false;
};
