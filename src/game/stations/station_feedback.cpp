#include "game/stations/station_feedback.h"

#include <exception>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "game/core/game_env.h"
#include "game/save/user_data_manager.h"

namespace game {

namespace stations {

void StrongVibrate() {
  if (!game::HasEnv() || !game::Env().haptics) return;
  UserDataManager* ud = UserDataManager::instance();
  if (ud && ud->Haptic()) game::Env().haptics->Vibrate();
}

void Tool::Initialize(const std::string& prefab, eng::Transform* rest) {
  m_prefab = prefab;
  m_rest = rest ? rest->gameObject() : nullptr;
  m_initialized = false;
  if (eng::GameObject* old = m_copy.get()) old->scene().Destroy(old);
  m_copy = nullptr;
  if (eng::GameObject* copy = Ensure()) {
    m_position = copy->transform().localPosition;
    m_rotation = copy->transform().localRotation;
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
      copy->transform().localPosition = m_position;
      copy->transform().localRotation = m_rotation;
    }
    return copy;
  } catch (const std::exception& e) {
    eng::log::Error(std::string("Tool ") + m_prefab + ": " + e.what());
    return nullptr;
  }
}

void Tool::PutBack() {
  eng::GameObject* copy = Ensure();
  if (!copy) return;
  eng::GameObject* rest = m_rest.get();
  copy->transform().SetParent(rest ? &rest->transform() : nullptr, false);
  copy->transform().localPosition = m_position;
  copy->transform().localRotation = m_rotation;
}

}  // namespace stations

}  // namespace game
