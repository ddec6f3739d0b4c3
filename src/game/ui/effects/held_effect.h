#pragma once
// An effect a station keeps up for as long as its cause lasts (the Zz over a dozing worker):
// raised once however often the cause is seen again, and given back when the cause ends.
//
// The effect rides under the transform it was raised at, so it follows a worker who is
// carried to his seat. A stage load takes every effect back into the pool; the handle then
// reads null and the next Show raises a new one.
#include <glm/vec3.hpp>

#include "engine/core/object.h"
#include "game/ui/effects/effect_manager.h"

namespace eng {
class Transform;
}

namespace game {

class Effect;

class HeldEffect {
 public:
  // Raises the effect under `at`, `offset` above it, unless it is up already. False when no
  // effect could be had (no template).
  bool Show(EffectType type, eng::Transform* at, glm::vec3 offset = glm::vec3(0.0f));
  void Hide();
  bool Shown() const;
  Effect* get() const;

 private:
  eng::Ref<Effect> m_effect;
};

}  // namespace game
