/*
 * Keeps the purse label in step with the saved money and sends coins flying to or from it.
 * RefreshGold drops a running count, then either shows the amount at once or starts CountTick,
 * whose one-shot delays each schedule the next. m_curMoney is the amount on the label and the
 * start of the next count, while m_count holds the pending delay. The coin methods call the
 * arrival action themselves when the effect that should carry it cannot be made.
 */
#include "game/ui/hud/ui_global.h"

#include <algorithm>
#include <cmath>

#include "engine/core/scene.h"
#include "engine/templates/field_reader.h"
#include "engine/core/function.h"
#include "game/save/user_data_manager.h"
#include "game/ui/effects/effect_manager.h"
#include "game/ui/effects/effect_money.h"
#include "game/ui/tweens/tween_ui_pulse.h"

namespace game {

namespace {
constexpr float kCountTick = 0.016666f;
constexpr float kCountTime = 0.1f;
}  // namespace

void UIGlobal::Read(eng::FieldReader& r) {
  r.Ref("m_goldText", m_goldText);
  r.Ref("moneyTarget", moneyTarget);
  r.Ref("m_layer", m_layer);
}

void UIGlobal::Awake() {
  Init();
  SetUpdating(false);
}

void UIGlobal::Start() {
  // The callback is stored outside this object and may outlive it, so it holds a reference that is
  // tested before use.
  eng::Ref<UIGlobal> self(this);
  // Money piles and rewards change the purse without a refresh of their own; a counted
  // refresh shows those changes.
  UserDataManager::instance()->onMoneyChanged = [self] {
    if (self) self->RefreshGold();
  };
  if (!m_initialized) Initialize();
}

void UIGlobal::Initialize() {
  m_initialized = true;
  // With both amounts equal to the saved one, the refresh below finds no change and shows it at
  // once.
  m_prevMoney = m_curMoney = UserDataManager::instance()->Money();
  RefreshGold(false);
}

void UIGlobal::RefreshGold(bool force) {
  // An interrupted count goes on from the amount on the label: stopped at 150 on the way from 100
  // to 200, the next one starts at 150.
  m_prevMoney = m_curMoney;
  int64_t money = UserDataManager::instance()->Money();
  StopCount();
  if (force || money == m_prevMoney) {
    m_curMoney = money;
    Show(money);
    if (Tween* pulse = Pulse()) pulse->Play();
    return;
  }
  CountTick(m_prevMoney, money, 0);
}

// Time is added up in nominal ticks, not measured. From 100 to 200 the label reads 116, 133 and so
// on; the sixth tick is at 0.099996 s, just short of the end, so the seventh lands on 200.
void UIGlobal::CountTick(int64_t from, int64_t to, float elapsed) {
  eng::Ref<UIGlobal> self(this);
  m_count = scene().scheduler().Delay(gameObject(), kCountTick, [self, from, to, elapsed] {
    UIGlobal* g = self.get();
    if (!g) return;
    // This delay has fired, so its handle is dropped; after the last tick it stays empty and
    // counting() turns false.
    g->m_count = {};
    float t = elapsed + kCountTick;
    g->m_curMoney = int64_t(std::floor(double(from) + double(to - from) * std::min(t / kCountTime, 1.0f)));
    g->Show(g->m_curMoney);
    if (t >= kCountTime) {
      g->m_curMoney = to;
      g->Show(to);
      return;
    }
    g->CountTick(from, to, t);
  });
}

void UIGlobal::StopCount() {
  if (m_count) scene().scheduler().Cancel(m_count);
  m_count = {};
}

void UIGlobal::Show(int64_t money) {
  if (eng::UILabel* label = m_goldText.get()) label->text = eng::Function::GetMoneyString(money);
}

// A tween already on the label is used as it is; otherwise one is added on first use and found
// again later.
Tween* UIGlobal::Pulse() {
  eng::UILabel* label = m_goldText.get();
  if (!label) return nullptr;
  Tween* t = label->gameObject()->GetComponent<Tween>();
  if (!t) {
    auto* pulse = label->gameObject()->AddComponent<TweenUIPulse>();
    pulse->duration = 0.2f;
    t = pulse;
  }
  return t;
}

void UIGlobal::SetVisible(bool visible) {
  eng::GameObject* layer = m_layer.get();
  if (!layer && m_goldText) {
    eng::Transform* parent = m_goldText->transform().parent();
    layer = parent ? parent->gameObject() : m_goldText->gameObject();
  }
  // When the fallback leads to this component's own object, nothing is switched.
  if (layer && layer != gameObject()) layer->SetActive(visible);
}

eng::Transform* UIGlobal::MoneyTarget() const {
  if (eng::GameObject* t = moneyTarget.get()) return &t->transform();
  if (eng::UILabel* label = m_goldText.get()) return &label->transform();
  return nullptr;
}

// 1000 gives 10, raised to 30; 5000 gives 50; 20000 gives 200, cut to 100.
int UIGlobal::ShowerCoinCount(int quantity) { return std::clamp(quantity / 100, 30, 100); }

void UIGlobal::GenerateMoneyEffect(int quantity, eng::Transform* start, eng::Transform* end,
                                   std::function<void(int)> arriveAction, bool worldStart) {
  Effect* e = EffectManager::instance()->GenerateEffect(EffectType::UIFlyMoney);
  if (!e) {
    // Without a coin the payment must still land.
    if (arriveAction) arriveAction(quantity);
    return;
  }
  // std::any keeps the exact type, so the order and types of this list must match what the effect
  // unpacks.
  e->Initialize({std::any(start), std::any(end), std::any(std::move(arriveAction)), std::any(worldStart),
                 std::any(quantity)});
}

void UIGlobal::GenerateMoneyEffect(int quantity, eng::Transform* start, std::function<void()> arriveAction,
                                   float delay, bool scatter, bool worldToUI) {
  int n = ShowerCoinCount(quantity);
  eng::Transform* target = MoneyTarget();
  for (int i = 0; i < n; ++i) {
    Effect* e = EffectManager::instance()->GenerateEffect(EffectType::UIFlyMoneyScatter);
    // Only coin 0 carries the action, so a payment lands once however many coins fly. There are at
    // least 30 coins even for quantity 0, so that one is always tried.
    std::function<void()> action = i == 0 ? arriveAction : std::function<void()>();
    if (!e) {
      if (action) action();
      continue;
    }
    e->Initialize({std::any(start), std::any(target), std::any(action), std::any(-float(i) * delay),
                   std::any(scatter), std::any(worldToUI)});
  }
}

}  // namespace game
