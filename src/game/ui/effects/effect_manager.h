#pragma once
// Pooled effects (dust, splashes, sleep bubbles, cooking fire, the upgrade burst and the coins
// of the money counter), one free list per kind. Nothing is destroyed during play: an effect
// goes back to its kind's free list, inactive, with its handles and timed callbacks dropped,
// so a lifetime timer of its previous use can never return it from its next one.
#include <array>
#include <map>
#include <string>
#include <vector>

#include "game/core/component_singleton.h"

namespace game {

enum class EffectType : int32_t {
  None = -1, Sleep = 0, WaterExplosion = 1, BuildDust = 2, UIFlyMoney = 3, UIFlyMoneyScatter = 4,
  CookFire = 5, Upgrade = 6,
};
inline constexpr int kEffectTypeCount = 7;

class Effect;

// JSON fields: "effectObjects" (template paths indexed by EffectType; the shipped ones under
// ui/effects/ unless authored).
class EffectManager : public game::ComponentSingleton<EffectManager> {
 public:
  void Read(eng::FieldReader& reader) override;
  void Awake() override;

  // A free effect of the kind, or a new one from its template; active and in use. Null (and an
  // error line) when the kind has no template. The caller then calls its Initialize.
  Effect* GenerateEffect(EffectType type);
  void ReturnEffect(Effect* effect, bool removeUseList = true);
  // Takes every effect back into its pool.
  void Clear();

  size_t InUseCount() const { return useList.size(); }
  // Effects of one kind in use now.
  size_t InUseCount(EffectType type) const;
  size_t FreeCount(EffectType type) const;

  std::array<std::string, kEffectTypeCount> effectObjects{
      "ui/effects/Sleep.json",       "ui/effects/WaterExplosion.json",     "ui/effects/BuildDust.json",
      "ui/effects/UIFlyMoney.json",  "ui/effects/UIFlyMoneyScatter.json",  "ui/effects/CookFire.json",
      "ui/effects/Upgrade.json"};

 private:
  std::map<EffectType, std::vector<eng::Ref<Effect>>> effectDictionary;
  std::vector<eng::Ref<Effect>> useList;
};

}  // namespace game
