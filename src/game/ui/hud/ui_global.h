#pragma once
// The money layer every in-game screen shares: the counter that counts up and down when money
// changes, and the coins that fly to it and from it.
#include <functional>

#include "engine/core/scheduler.h"
#include "engine/ui/ui_elements.h"
#include "game/core/component_singleton.h"

namespace game {

class Tween;

// JSON fields: "m_goldText" (the money label), "moneyTarget" (the money icon, where coins
// land; the label when not authored), "m_layer" (what SetVisible shows and hides; the label's
// parent when not authored).
class UIGlobal : public game::ComponentSingleton<UIGlobal> {
 public:
  void Read(eng::FieldReader& reader) override;
  void Awake() override;
  void Start() override;
  // Shows the saved money without counting; runs once from UIManager.Load (and from Start
  // when no UIManager loaded).
  void Initialize();
  // Shows the saved money; call after every change of it. Forced (or unchanged money): at once
  // with a pulse; otherwise counting from the amount shown to the new one in 0.1 s.
  void RefreshGold(bool force = false);
  void SetVisible(bool visible);

  // One coin from `start` to `end` (a UI object, or a world one when `worldStart`); on arrival
  // `arriveAction(quantity)`.
  void GenerateMoneyEffect(int quantity, eng::Transform* start, eng::Transform* end,
                           std::function<void(int)> arriveAction, bool worldStart);
  // A shower of 30 to 100 coins (quantity / 100) from `start` to the money icon, `delay`
  // seconds apart; only the first coin calls `arriveAction`.
  void GenerateMoneyEffect(int quantity, eng::Transform* start, std::function<void()> arriveAction,
                           float delay, bool scatter, bool worldToUI);
  static int ShowerCoinCount(int quantity);

  eng::Transform* MoneyTarget() const;
  int64_t prevMoney() const { return m_prevMoney; }
  int64_t curMoney() const { return m_curMoney; }
  bool counting() const { return bool(m_count); }

  eng::Ref<eng::UILabel> m_goldText;
  eng::Ref<eng::GameObject> moneyTarget;
  eng::Ref<eng::GameObject> m_layer;

 private:
  void Show(int64_t money);
  void StopCount();
  void CountTick(int64_t from, int64_t to, float elapsed);
  Tween* Pulse();

  int64_t m_prevMoney = 0;
  int64_t m_curMoney = 0;
  bool m_initialized = false;
  eng::TimerHandle m_count;
};

}  // namespace game
