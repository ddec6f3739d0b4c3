#pragma once
// Moves its object from `from` to `to` (local positions) over `duration` when played.
#include <glm/glm.hpp>

#include "engine/core/component.h"

class TweenPosition : public eng::Component {
 public:
  glm::vec3 from{0.0f};
  glm::vec3 to{0.0f};
  float duration = 1;
  bool playOnEnable = false;

  void Read(eng::FieldReader& reader) override;
  void OnEnable() override;
  void Update() override;
  void Play();
  bool playing() const { return m_playing; }

 private:
  float m_time = 0;
  bool m_playing = false;
};
