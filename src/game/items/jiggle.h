#pragma once
// One bone of a wobbling pile. Each slot node of the pile carries one; because each node is
// the parent of the next, the lag adds up toward the top: the pile leans against the
// carrier's motion and springs back, and the upward gravity keeps it standing.
#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace game {

class Jiggle : public eng::Component {
 public:
  void Awake() override { SetUpdating(false); }
  // Makes the rest pose helpers: "TargetRoot" beside this node and "Target" `distance` ahead.
  void Initialize(float distance, float tension, float inercia, const glm::vec3& gravity);
  // One step of the spring; `forward` is the carrier's facing, used as the up direction.
  void JiggleBoneUpdate(const glm::vec3& forward);

  float m_targetDistance = 0;
  float m_tension = 0;
  float m_inercia = 0;
  glm::vec3 m_gravity{0.0f};
  eng::Ref<eng::GameObject> m_target;
  eng::Ref<eng::GameObject> m_targetRoot;
  glm::vec3 m_forceVec{0.0f};
  glm::vec3 m_resultVec{0.0f};
  glm::vec3 m_lookWPos{0.0f};
  glm::vec3 m_beforTargetWPos{0.0f};
  glm::vec3 m_beforeInerciaVec{0.0f};
};

}  // namespace game
