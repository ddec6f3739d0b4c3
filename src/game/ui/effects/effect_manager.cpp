/*
 * Hands out effects by kind, reusing returned ones before building new ones from templates.
 * GenerateEffect moves an effect from its kind's free list into useList, and ReturnEffect resets
 * it, parks it inactive under the manager and puts it back. Clear does the same for everything in
 * use.
 */
#include "game/ui/effects/effect_manager.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/templates/field_reader.h"
#include "game/core/game_env.h"
#include "game/ui/effects/effect.h"

namespace game {

void EffectManager::Read(eng::FieldReader& r) {
  std::vector<std::string> paths;
  if (r.Field("effectObjects", paths)) {
    if (paths.size() > effectObjects.size()) r.Fail("effectObjects", "more templates than effect kinds");
    // A shorter list replaces only the leading kinds: two paths change Sleep and WaterExplosion,
    // the rest keep their defaults.
    for (size_t i = 0; i < paths.size(); ++i) effectObjects[i] = paths[i];
  }
}

void EffectManager::Awake() {
  Init();
  SetUpdating(false);
}

Effect* EffectManager::GenerateEffect(EffectType type) {
  Effect* effect = nullptr;
  auto& free = effectDictionary[type];
  // Handles whose effect was destroyed read null and are dropped until a live one turns up.
  while (!free.empty() && !effect) {
    effect = free.front().get();
    free.erase(free.begin());
  }
  if (effect) {
    effect->gameObject()->SetActive(true);
  } else {
    int i = int(type);
    if (i < 0 || i >= kEffectTypeCount || effectObjects[size_t(i)].empty()) {
      eng::log::Error("EffectManager: no template for effect " + std::to_string(i));
      return nullptr;
    }
    eng::GameObject* go = game::Env().templates->Instantiate(scene(), effectObjects[size_t(i)], &transform());
    effect = go->GetComponent<Effect>();
    if (!effect) {
      eng::log::Error("EffectManager: " + effectObjects[size_t(i)] + " has no Effect component");
      scene().DestroyImmediate(go);
      return nullptr;
    }
    // ReturnEffect picks the free list by this value, so it must be set before the effect is
    // handed out.
    effect->effectType = type;
  }
  useList.emplace_back(effect);
  return effect;
}

void EffectManager::ReturnEffect(Effect* effect, bool removeUseList) {
  if (!effect) return;
  auto& free = effectDictionary[effect->effectType];
  // A second return is ignored; listed twice, one effect would be handed to two users.
  if (std::any_of(free.begin(), free.end(), [effect](const eng::Ref<Effect>& f) { return f.get() == effect; })) return;
  if (removeUseList)
    std::erase_if(useList, [effect](const eng::Ref<Effect>& u) { return !u || u.get() == effect; });
  effect->OnReturn();
  eng::GameObject* go = effect->gameObject();
  // Leaves the transform it was raised under, such as a HeldEffect's worker, so it does not share
  // that object's fate.
  go->transform().SetParent(&transform(), false);
  go->SetActive(false);
  // Handles taken during this use (and the timers they own) must not reach the next use.
  go->InvalidateHandles();
  // Must follow InvalidateHandles, or this new handle would read null too.
  free.emplace_back(effect);
}

void EffectManager::Clear() {
  std::vector<eng::Ref<Effect>> inUse;
  // The list is emptied first, so the returns below need not search it.
  inUse.swap(useList);
  for (auto& e : inUse)
    if (Effect* effect = e.get()) ReturnEffect(effect, false);
}

size_t EffectManager::InUseCount(EffectType type) const {
  return size_t(std::count_if(useList.begin(), useList.end(), [type](const eng::Ref<Effect>& e) {
    return e && e->EffectType() == type;
  }));
}

size_t EffectManager::FreeCount(EffectType type) const {
  auto it = effectDictionary.find(type);
  return it == effectDictionary.end() ? 0 : it->second.size();
}

}  // namespace game
