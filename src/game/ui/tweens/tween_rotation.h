#pragma once
// Turns its object between two local Euler angles (degrees). With `local`, both angles are
// taken relative to the rotation the target has when the tween first starts on it.
#include <glm/glm.hpp>

#include "game/ui/tweens/tween.h"

namespace game {

class TweenRotation : public Tween {
 public:
  glm::vec3 from{0.0f};
  glm::vec3 to{0.0f};
  bool local = false;
  void Read(eng::FieldReader& reader) override;

 protected:
  void Apply(float t) override;
  void OnPlay() override;

 private:
  glm::vec3 m_origin{0.0f};
  eng::Ref<eng::GameObject> m_originOf;
};

}  // namespace game
