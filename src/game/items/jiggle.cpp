#include "game/items/jiggle.h"

#include <algorithm>
#include <cmath>

#include "engine/core/scene.h"

namespace game {

void Jiggle::Initialize(float distance, float tension, float inercia, const glm::vec3& gravity) {
  m_targetDistance = distance;
  m_tension = tension;
  m_inercia = inercia;
  m_gravity = gravity;
  eng::Transform& self = transform();
  eng::GameObject* root = scene().CreateObject("TargetRoot", self.parent());
  root->transform().SetLocalPosition(self.localPosition());
  root->transform().SetLocalRotation(self.localRotation());
  root->transform().SetLocalScale(self.localScale());
  eng::GameObject* target = scene().CreateObject("Target", &root->transform());
  target->transform().SetLocalPosition(glm::vec3(0, 0, distance));
  m_targetRoot = root;
  m_target = target;
  m_forceVec = m_resultVec = m_lookWPos = m_beforeInerciaVec = glm::vec3(0.0f);
  m_beforTargetWPos = target->transform().position();
}

void Jiggle::JiggleBoneUpdate(const glm::vec3& forward) {
  eng::GameObject* root = m_targetRoot.get();
  eng::GameObject* target = m_target.get();
  if (!root || !target) return;
  const float dt = scene().time().deltaTime;
  eng::Transform& self = transform();
  // The root stands where the bone stands; beside it under one parent that is the bone's own
  // local place, with no trip through the world and back.
  if (root->transform().parent() == self.parent()) root->transform().SetLocalPosition(self.localPosition());
  else root->transform().SetPosition(self.position());
  root->transform().SetLocalScale(self.localScale());
  m_forceVec = target->transform().position() - m_beforTargetWPos;
  const float i = m_inercia * (1.0f - std::min(dt, 1.0f));
  m_resultVec = m_forceVec * m_tension * dt + m_beforeInerciaVec * i;
  m_resultVec += m_gravity * dt;
  m_lookWPos = m_beforTargetWPos + m_resultVec;
  // A look direction along the up vector (or none at all) can't orient the bone: keep the
  // last pose for this frame.
  const glm::vec3 look = m_lookWPos - self.position();
  const float len = glm::length(look);
  const float upLen = glm::length(forward);
  if (len > 1e-6f && upLen > 1e-6f && std::abs(glm::dot(look / len, forward / upLen)) < 0.9999f &&
      std::isfinite(len))
    self.LookAt(m_lookWPos, forward);
  m_beforTargetWPos = m_lookWPos;
  m_beforeInerciaVec = m_resultVec;
}

}  // namespace game
