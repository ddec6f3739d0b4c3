/*
 * Flies coins across the screen and runs a callback when each one lands. Initialize reads the
 * parameters by position and puts the coin at its source; Update then moves it by elapsed time,
 * following the end object while it exists. Effect_Money goes straight to the end, while
 * Effect_MoneyScatter steps through burst, hold and flight, tracked by process. On arrival both
 * return to the pool first and call back afterwards.
 */
#include "game/ui/effects/effect_money.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/templates/field_reader.h"
#include "engine/ui/ui_elements.h"
#include "game/ui/ui_camera.h"

namespace game {

namespace {
eng::GameObject* ObjectOf(eng::Transform* t) { return t ? t->gameObject() : nullptr; }

void PlaceCoin(eng::GameObject* go, glm::vec2 screen) {
  // With the anchor at zero, the offset alone carries the screen position. Every UI element of the
  // coin gets the same point.
  for (eng::UIElement* e : go->GetComponentsInChildren<eng::UIElement>(true)) {
    e->anchor = glm::vec2(0.0f);
    e->offset = screen;
  }
}
}  // namespace

Effect_Money::Effect_Money() { targetCurve = eng::AnimationCurve({{0, 0, 0, 2}, {1, 1, 2, 0}}); }

void Effect_Money::Read(eng::FieldReader& r) {
  Effect::Read(r);
  r.Field("maxSpeed", maxSpeed);
  r.Field("targetCurveTime", targetCurveTime);
  r.Field("targetCurve", targetCurve);
}

void Effect_Money::Initialize(const std::vector<std::any>& p) {
  Effect::Initialize(p);
  eng::Transform* from = EffectParameter<eng::Transform*>(p, 0, nullptr);
  eng::Transform* to = EffectParameter<eng::Transform*>(p, 1, nullptr);
  // EffectParameter matches the stored type exactly, so the caller must pass a
  // std::function<void(int)>. A bare lambda in the std::any reads as empty, and the coin then
  // lands without calling anything.
  arriveAction = EffectParameter<std::function<void(int)>>(p, 2);
  worldStart = EffectParameter<bool>(p, 3, false);
  money = EffectParameter<int>(p, 4, 0);
  start = ObjectOf(from);
  end = ObjectOf(to);
  if (from) {
    startPosition = worldStart ? ui::WorldToScreen(scene(), from->position()) : ui::ScreenPointOf(scene(), *from);
  }
  // Without an end the coin is already at its goal and lands on the first Update.
  endPosition = to ? ui::ScreenPointOf(scene(), *to) : startPosition;
  curProcessTime = 0;
  speed = 0;
  Place(startPosition);
  SetUpdating(true);
}

void Effect_Money::Update() {
  curProcessTime += scene().time().deltaTime;
  if (eng::GameObject* e = end.get()) endPosition = ui::ScreenPointOf(scene(), e->transform());
  float share = targetCurveTime > 0 ? curProcessTime / targetCurveTime : 1.0f;
  // Despite its name this is the distance from the start in pixels, not a rate. With maxSpeed
  // 1600, an empty curve and half the time gone it is 800, so an end 600 pixels away is already
  // reached.
  speed = maxSpeed * (targetCurve.empty() ? share : targetCurve.Evaluate(share));
  glm::vec2 offset = endPosition - startPosition;
  float distance = glm::length(offset);
  glm::vec2 at = distance <= speed ? endPosition : startPosition + offset / distance * std::max(0.0f, speed);
  Place(at);
  // Either being within 0.1 pixel of the end or running out of time completes the flight, so a
  // distant end cannot hold the money back.
  if (glm::length(endPosition - at) > 0.1f && share < 1.0f) return;
  // Given back before the callback: the callback may ask the pool for another coin.
  auto action = std::move(arriveAction);
  int amount = money;
  ReturnEffect();
  if (action) action(amount);
}

// The pool calls this on every return. Update moves the action out beforehand, as it would be lost
// here; a coin taken back by Clear drops its action uncalled.
void Effect_Money::OnReturn() {
  arriveAction = nullptr;
  start = nullptr;
  end = nullptr;
}

void Effect_Money::Place(glm::vec2 screen) { PlaceCoin(gameObject(), screen); }

Effect_MoneyScatter::Effect_MoneyScatter() {
  scatterCurve = eng::AnimationCurve({{0, 0, 0, 3}, {1, 1, 0, 0}});
  targetCurve = eng::AnimationCurve({{0, 0, 0, 0}, {1, 1, 2.5f, 0}});
}

void Effect_MoneyScatter::Read(eng::FieldReader& r) {
  Effect::Read(r);
  r.Field("scatterRange", scatterRange);
  r.Field("scatterTime", scatterTime);
  r.Field("scatterCurve", scatterCurve);
  r.Field("scatterWaitTime", scatterWaitTime);
  r.Field("targetTime", targetTime);
  r.Field("targetCurve", targetCurve);
}

void Effect_MoneyScatter::Initialize(const std::vector<std::any>& p) {
  Effect::Initialize(p);
  eng::Transform* from = EffectParameter<eng::Transform*>(p, 0, nullptr);
  eng::Transform* to = EffectParameter<eng::Transform*>(p, 1, nullptr);
  arriveAction = EffectParameter<std::function<void()>>(p, 2);
  // A negative start time delays the coin: -0.2 keeps it at the source for 0.2 s, which lets the
  // coins of a shower leave one after another.
  curProcessTime = EffectParameter<float>(p, 3, 0.0f);
  bool scatter = EffectParameter<bool>(p, 4, false);
  worldToUI = EffectParameter<bool>(p, 5, false);
  start = ObjectOf(from);
  end = ObjectOf(to);
  process = 0;
  if (from) {
    startWorld = from->position();
    startPosition = worldToUI ? ui::WorldToScreen(scene(), startWorld) : ui::ScreenPointOf(scene(), *from);
  }
  endPosition = to ? ui::ScreenPointOf(scene(), *to) : startPosition;
  Place(startPosition);
  if (scatter) {
    // A point in the unit disc, drawn from the scene's generator so runs repeat.
    glm::vec2 d;
    do {
      // Points in the corners of the square are drawn again: (0.9, 0.9) has squared length 1.62
      // and is rejected, while (0.6, 0.6) has 0.72 and, with a range of 140, gives an offset of
      // (84, 84).
      d = glm::vec2(scene().random().Range(-1.0f, 1.0f), scene().random().Range(-1.0f, 1.0f));
    } while (glm::dot(d, d) > 1.0f);
    middlePosition = d * scatterRange;
  } else {
    // Without a burst the flight begins at once from the point Place has just stored, so Place
    // must run before this.
    middlePosition = m_position;
    process = 2;
  }
  SetUpdating(true);
}

glm::vec2 Effect_MoneyScatter::StartPoint() {
  // A moving source (a VIP walking off) is followed while the coin bursts out of it.
  if (worldToUI) {
    if (eng::GameObject* s = start.get()) startWorld = s->transform().position();
    return ui::WorldToScreen(scene(), startWorld);
  }
  return startPosition;
}

glm::vec2 Effect_MoneyScatter::EndPoint() {
  if (eng::GameObject* e = end.get()) endPosition = ui::ScreenPointOf(scene(), e->transform());
  return endPosition;
}

void Effect_MoneyScatter::Update() {
  curProcessTime += scene().time().deltaTime;
  switch (process) {
    case 0: {
      float share = scatterTime > 0 ? curProcessTime / scatterTime : 1.0f;
      // A held-back coin (negative time) waits at the source.
      float k = std::clamp(scatterCurve.empty() ? share : scatterCurve.Evaluate(std::max(0.0f, share)), 0.0f, 1.0f);
      // Needed when scatterTime is 0, where share is 1 even for a coin still held back.
      if (curProcessTime < 0) k = 0;
      Place(StartPoint() + middlePosition * k);
      if (curProcessTime >= scatterTime) {
        process = 1;
        // Each phase counts from zero; time beyond the end of the last one is dropped.
        curProcessTime = 0;
      }
      break;
    }
    case 1:
      Place(StartPoint() + middlePosition);
      if (curProcessTime >= scatterWaitTime) {
        process = 2;
        curProcessTime = 0;
        // Changes meaning here: until now an offset from the source, from now on the fixed screen
        // point the flight starts at. A source that keeps moving no longer affects the coin.
        middlePosition = m_position;
      }
      break;
    case 2: {
      if (curProcessTime < 0) {
        Place(middlePosition);
        break;
      }
      float share = targetTime > 0 ? curProcessTime / targetTime : 1.0f;
      // The clamp keeps a curve that overshoots from carrying the coin past the counter.
      float k = std::clamp(targetCurve.empty() ? share : targetCurve.Evaluate(share), 0.0f, 1.0f);
      glm::vec2 e = EndPoint();
      Place(middlePosition + (e - middlePosition) * k);
      if (curProcessTime >= targetTime) {
        // No case handles 3, so a landed coin stays idle until Initialize sets process again.
        process = 3;
        auto action = std::move(arriveAction);
        ReturnEffect();
        if (action) action();
      }
      break;
    }
    default: break;
  }
}

void Effect_MoneyScatter::OnReturn() {
  arriveAction = nullptr;
  start = nullptr;
  end = nullptr;
}

glm::vec2 Effect_MoneyScatter::ScreenPosition() const { return m_position; }

// Records the point as well as drawing it, because the flight phase takes its starting point from
// m_position.
void Effect_MoneyScatter::Place(glm::vec2 screen) {
  m_position = screen;
  PlaceCoin(gameObject(), screen);
}

}  // namespace game
