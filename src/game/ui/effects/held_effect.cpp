#include "game/ui/effects/held_effect.h"

#include "engine/core/game_object.h"
#include "game/ui/effects/effect.h"

namespace game {

bool HeldEffect::Show(EffectType type, eng::Transform* at, glm::vec3 offset) {
  // A pooled effect back in its free list is inactive; one taken for another use has a new
  // handle generation, so this one reads null.
  if (Effect* e = m_effect.get(); e && e->gameObject()->activeSelf()) return true;
  m_effect = nullptr;
  if (!at) return false;
  EffectManager* effects = EffectManager::instance();
  Effect* e = effects ? effects->GenerateEffect(type) : nullptr;
  if (!e) return false;
  e->transform().SetParent(at, false);
  e->transform().SetLocalPosition(offset);
  e->Initialize();
  m_effect = e;
  return true;
}

void HeldEffect::Hide() {
  if (Effect* e = m_effect.get(); e && e->gameObject()->activeSelf()) e->ReturnEffect();
  m_effect = nullptr;
}

bool HeldEffect::Shown() const {
  Effect* e = m_effect.get();
  return e && e->gameObject()->activeSelf();
}

Effect* HeldEffect::get() const { return Shown() ? m_effect.get() : nullptr; }

}  // namespace game
