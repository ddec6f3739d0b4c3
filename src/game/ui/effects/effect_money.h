#pragma once
// The coins of the money counter, flying in screen pixels over everything else.
//
// A coin's money lands only when the coin arrives, so a coin must always arrive: one whose
// flight time is over is put down at its end, and one whose end went away (a price display
// given back) lands where the end was last seen.
#include <any>
#include <functional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/math/curve.h"
#include "game/ui/effects/effect.h"

namespace eng {
class UIElement;
}

namespace game {

// One coin from `start` to `end`. Parameters: [eng::Transform* start, eng::Transform* end,
// std::function<void(int)> arriveAction, bool worldStart, int money].
// JSON fields: "maxSpeed" (pixels), "targetCurveTime" (s), "targetCurve" (distance share by
// time share).
class Effect_Money : public Effect {
 public:
  Effect_Money();
  void Read(eng::FieldReader& reader) override;
  void Initialize(const std::vector<std::any>& parameters) override;
  void Update() override;
  void OnReturn() override;

  float maxSpeed = 1600;
  float targetCurveTime = 0.6f;
  eng::AnimationCurve targetCurve;

  int money = 0;
  float curProcessTime = 0;
  bool worldStart = false;
  float speed = 0;
  eng::Ref<eng::GameObject> start, end;
  glm::vec2 startPosition{0.0f}, endPosition{0.0f};
  std::function<void(int)> arriveAction;

 private:
  void Place(glm::vec2 screen);
};

// One coin of a shower: it bursts out from the source, holds, then flies to the counter.
// Parameters: [eng::Transform* start, eng::Transform* end, std::function<void()> arriveAction
// (may be empty), float startTime (zero or negative: held back), bool scatter, bool worldToUI].
// JSON fields: "scatterRange" (pixels), "scatterTime", "scatterCurve", "scatterWaitTime",
// "targetTime", "targetCurve".
class Effect_MoneyScatter : public Effect {
 public:
  Effect_MoneyScatter();
  void Read(eng::FieldReader& reader) override;
  void Initialize(const std::vector<std::any>& parameters) override;
  void Update() override;
  void OnReturn() override;

  float scatterRange = 140;
  float scatterTime = 0.3f;
  eng::AnimationCurve scatterCurve;
  float scatterWaitTime = 0.15f;
  float targetTime = 0.5f;
  eng::AnimationCurve targetCurve;

  int process = 0;
  float curProcessTime = 0;
  bool worldToUI = false;
  eng::Ref<eng::GameObject> start, end;
  glm::vec3 startWorld{0.0f};
  glm::vec2 startPosition{0.0f}, middlePosition{0.0f}, endPosition{0.0f};
  std::function<void()> arriveAction;

  glm::vec2 ScreenPosition() const;

 private:
  glm::vec2 StartPoint();
  glm::vec2 EndPoint();
  void Place(glm::vec2 screen);
  glm::vec2 m_position{0.0f};
};

}  // namespace game
