/*
 * Plays pooled particle effects and hands them back when their time is up. Initialize restarts the
 * particles and arms a timer on the effect's own object, which ends in EffectManager's
 * ReturnEffect. Effect_CookFire skips that timer and is driven by its two fire calls;
 * Effect_Upgrade adds a second timer and follows its target every LateUpdate.
 */
#include "game/ui/effects/effect.h"

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/templates/field_reader.h"
#include "engine/visual/visual_components.h"
#include "game/stations/worker_upgrade_type.h"
#include "game/ui/tweens/tween.h"

namespace game {

void Effect::Read(eng::FieldReader& r) { r.Field("time", time); }

void Effect::Initialize(const std::vector<std::any>&) {
  if (auto* ps = gameObject()->GetComponentInChildren<eng::ParticleSystem>()) {
    ps->Stop();
    ps->Play();
  }
  if (time > 0) {
    eng::Ref<Effect> self(this);
    // Owned by the effect's object: given back early, the pool drops this timer with it.
    scene().scheduler().Delay(gameObject(), time, [self] {
      if (self) self->ReturnEffect();
    });
  }
}

void Effect::ReturnEffect() { EffectManager::instance()->ReturnEffect(this, true); }

void Effect_CookFire::Read(eng::FieldReader& r) {
  Effect::Read(r);
  r.RefList("m_normalFires", m_normalFires);
  r.RefList("m_cookFires", m_cookFires);
}

// Switching off only ends the looping, so flames already burning play out. Repeated calls with on
// do not restart a playing system.
void Effect_CookFire::SetNormalFire(bool on) {
  for (auto& f : m_normalFires)
    if (eng::ParticleSystem* ps = f.get()) {
      ps->loop = on;
      if (on && !ps->isPlaying()) ps->Play();
    }
}

void Effect_CookFire::CookFire() {
  for (auto& f : m_cookFires)
    if (eng::ParticleSystem* ps = f.get()) ps->Play();
}

void Effect_Upgrade::Read(eng::FieldReader& r) {
  Effect::Read(r);
  r.RefList("m_particleSystems", m_particleSystems);
  r.RefList("m_texts", m_texts);
  r.Ref("m_animation", m_animation);
}

void Effect_Upgrade::Initialize(const std::vector<std::any>& parameters) {
  Effect::Initialize(parameters);
  for (auto& p : m_particleSystems)
    if (eng::ParticleSystem* ps = p.get()) {
      // The timer below left looping off in the previous use, so each use must turn it on again.
      ps->loop = true;
      ps->Play();
    }
  eng::Ref<Effect_Upgrade> self(this);
  // Looping ends 0.2 s before the lifetime, so the burst thins out before it goes inactive: with
  // time 2, at 1.8 s.
  scene().scheduler().Delay(gameObject(), std::max(0.0f, time - 0.2f), [self] {
    if (!self) return;
    for (auto& p : self->m_particleSystems)
      if (eng::ParticleSystem* ps = p.get()) ps->loop = false;
  });
  auto type = EffectParameter<WorkerUpgradeType>(parameters, 0, WorkerUpgradeType::None);
  auto* target = EffectParameter<eng::Transform*>(parameters, 1, nullptr);
  m_target = target ? target->gameObject() : nullptr;
  if (target) transform().SetPosition(target->position());
  if (Tween* t = m_animation.get()) t->Play();
  // -1 matches no index, so a missing or unlisted type hides every text; CookSpeedUp gives 2.
  int shown = -1;
  switch (type) {
    case WorkerUpgradeType::FishingStorageUp:
    case WorkerUpgradeType::CookStorageUp: shown = 0; break;
    case WorkerUpgradeType::PlayerCarryUp:
    case WorkerUpgradeType::ServingCarryUp: shown = 1; break;
    case WorkerUpgradeType::FishingSpeedUp:
    case WorkerUpgradeType::CookSpeedUp:
    case WorkerUpgradeType::ServingSpeedUp:
    case WorkerUpgradeType::PlayerSpeedUp: shown = 2; break;
    default: break;
  }
  for (size_t i = 0; i < m_texts.size(); ++i)
    if (eng::GameObject* t = m_texts[i].get()) t->SetActive(int(i) == shown);
}

// Once the target is gone its handle reads null and the effect stays where it last was.
void Effect_Upgrade::LateUpdate() {
  if (eng::GameObject* t = m_target.get()) transform().SetPosition(t->transform().position());
}

}  // namespace game
