#pragma once
// What the working stations share: the strong vibration at the end of a unit of work, the
// effects they play, and the tools (rods, cleavers) they hand to the seated character.
#include <string>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/game_object.h"
#include "game/ui/effects/effect_manager.h"

namespace game {

class HumanController;

namespace stations {

// A strong vibration, only while the saved haptic option is on. The stations call it when
// the player finishes a unit of work (a catch, a dish, a payment).
void StrongVibrate();

// A one-off pooled effect (a splash, a puff of dust) at a world position; it goes back to its
// pool by its own lifetime.
void PlayEffectAt(EffectType type, glm::vec3 position);

// Where effects over a character's head hang from: its head, or the character itself.
eng::Transform* HeadOf(HumanController& character);
// How far above the head they float.
inline constexpr glm::vec3 kOverHead{0.0f, 0.35f, 0.0f};

// A station's tool: authored as a template (a rod, a cleaver) and resting under a parent
// when nobody uses it. A character taken back by its pool destroys what it holds, so the
// working copy can be lost at any time; Ensure() makes it again from the template.
class Tool {
 public:
  // Makes the working copy under `rest` and remembers its pose there as the resting pose.
  void Initialize(const std::string& prefab, eng::Transform* rest);
  // The working copy, re-made (at rest) if it was lost; null without a template.
  eng::GameObject* Ensure();
  // Back under the rest parent at the resting pose (re-made if lost).
  void PutBack();
  eng::GameObject* Copy() const { return m_copy.get(); }

 private:
  std::string m_prefab;
  eng::Ref<eng::GameObject> m_rest;
  eng::Ref<eng::GameObject> m_copy;
  glm::vec3 m_position{0.0f};
  glm::quat m_rotation{1, 0, 0, 0};
  bool m_initialized = false;
};

}  // namespace stations

}  // namespace game
