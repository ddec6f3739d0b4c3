/*
 * Helpers that skip their work when a service they need is absent, so stations can call them
 * without checking first. Tool keeps a template name, a rest parent and a resting pose; Ensure is
 * the one place that creates the copy, and both Initialize and PutBack go through it. Initialize
 * comes first, since it supplies the template name.
 */
#include "game/stations/station_feedback.h"

#include <exception>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "game/characters/body_part_controller.h"
#include "game/characters/human_controller.h"
#include "game/core/game_env.h"
#include "game/save/user_data_manager.h"
#include "game/ui/effects/effect.h"

namespace game {

namespace stations {

void StrongVibrate() {
  if (!game::HasEnv() || !game::Env().haptics) return;
  UserDataManager* ud = UserDataManager::instance();
  if (ud && ud->Haptic()) game::Env().haptics->Vibrate();
}

void PlayEffectAt(EffectType type, glm::vec3 position) {
  EffectManager* effects = EffectManager::instance();
  Effect* e = effects ? effects->GenerateEffect(type) : nullptr;
  if (!e) return;
  e->transform().SetPosition(position);
  e->Initialize();
}

eng::Transform* HeadOf(HumanController& character) {
  if (BodyPartController* body = character.BodyPartController())
    if (eng::Transform* head = body->GetBodyPart(BodyPart::Head)) return head;
  return &character.transform();
}

void Tool::Initialize(const std::string& prefab, eng::Transform* rest) {
  m_prefab = prefab;
  m_rest = rest ? rest->gameObject() : nullptr;
  // While this flag is off, Ensure leaves the copy at the pose it was instantiated with, which is
  // then recorded as the resting pose. Once it is on, a re-made copy is given the recorded pose.
  m_initialized = false;
  if (eng::GameObject* old = m_copy.get()) old->scene().Destroy(old);
  m_copy = nullptr;
  if (eng::GameObject* copy = Ensure()) {
    m_position = copy->transform().localPosition();
    m_rotation = copy->transform().localRotation();
  }
  m_initialized = true;
}

eng::GameObject* Tool::Ensure() {
  if (eng::GameObject* copy = m_copy.get()) return copy;
  if (m_prefab.empty() || !game::HasEnv() || !game::Env().templates) return nullptr;
  eng::GameObject* rest = m_rest.get();
  eng::Scene* scene = rest ? &rest->scene() : eng::Scene::Current();
  if (!scene) return nullptr;
  try {
    eng::GameObject* copy = game::Env().templates->Instantiate(*scene, m_prefab, rest ? &rest->transform() : nullptr);
    m_copy = copy;
    if (m_initialized && copy) {
      copy->transform().SetLocalPosition(m_position);
      copy->transform().SetLocalRotation(m_rotation);
    }
    return copy;
  } catch (const std::exception& e) {
    // m_copy is still null after a failed build, so the next Ensure tries again; callers have to
    // handle the null.
    eng::log::Error(std::string("Tool ") + m_prefab + ": " + e.what());
    return nullptr;
  }
}

void Tool::PutBack() {
  eng::GameObject* copy = Ensure();
  if (!copy) return;
  eng::GameObject* rest = m_rest.get();
  copy->transform().SetParent(rest ? &rest->transform() : nullptr, false);
  // The saved pose is relative to the rest parent, so it is written after the reparenting.
  copy->transform().SetLocalPosition(m_position);
  copy->transform().SetLocalRotation(m_rotation);
}

}  // namespace stations

}  // namespace game
