#pragma once
// A pooled effect. Taken from EffectManager, initialised with the parameters of its kind, and
// given back by its lifetime (`time` > 0), by its caller, or when a stage loads.
#include <any>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "game/ui/effects/effect_manager.h"

namespace eng {
class ParticleSystem;
class Transform;
}

namespace game {

enum class WorkerUpgradeType : int32_t;

// JSON fields: "time" (lifetime in seconds; 0 or less: until returned).
class Effect : public eng::Component {
 public:
  void Read(eng::FieldReader& reader) override;

  game::EffectType EffectType() const { return effectType; }
  // Restarts the particles found below it and arms the lifetime.
  virtual void Initialize(const std::vector<std::any>& parameters = {});
  void ReturnEffect();
  // Called by the pool as the effect goes back, before its handles are dropped.
  virtual void OnReturn() {}

  game::EffectType effectType = game::EffectType::None;
  float time = 0;
};

// The flames at a table chef seat: a steady fire while the seat is manned and a burst per dish.
// JSON fields: "m_normalFires", "m_cookFires" (particle systems).
class Effect_CookFire : public Effect {
 public:
  void Read(eng::FieldReader& reader) override;
  // The fire lives as long as its seat.
  void Initialize(const std::vector<std::any>&) override {}
  void SetNormalFire(bool on);
  void CookFire();

  std::vector<eng::Ref<eng::ParticleSystem>> m_normalFires, m_cookFires;
};

// The burst over an upgraded character; it follows the character and shows which upgrade it
// was. Parameters: [WorkerUpgradeType, eng::Transform* target].
// JSON fields: "m_particleSystems", "m_texts" (three objects: storage, carry, speed),
// "m_animation" (a tween played on start).
class Effect_Upgrade : public Effect {
 public:
  void Read(eng::FieldReader& reader) override;
  void Initialize(const std::vector<std::any>& parameters) override;
  void LateUpdate() override;
  void OnReturn() override { m_target = nullptr; }

  std::vector<eng::Ref<eng::ParticleSystem>> m_particleSystems;
  std::vector<eng::Ref<eng::GameObject>> m_texts;
  eng::Ref<class Tween> m_animation;
  eng::Ref<eng::GameObject> m_target;
};

// Reads parameter `i` as T; the default when it is missing or of another type.
template <class T>
T EffectParameter(const std::vector<std::any>& p, size_t i, T fallback = T{}) {
  if (i >= p.size()) return fallback;
  if (const T* v = std::any_cast<T>(&p[i])) return *v;
  return fallback;
}

}  // namespace game
