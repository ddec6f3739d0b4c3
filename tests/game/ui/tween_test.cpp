#include <gtest/gtest.h>

#include "../game_world.h"
#include "game/ui/tweens/tween_position.h"
#include "game/ui/tweens/tween_rotation.h"

using namespace game;

namespace {

struct TweenWorld : testworld::GameWorld {
  TweenPosition* Make(TweenPlayType type, float playDelay = 0) {
    auto* t = scene.CreateObject("T")->AddComponent<TweenPosition>();
    t->from = glm::vec3(0.0f);
    t->to = glm::vec3(1, 0, 0);
    t->duration = 1.0f;
    t->playType = type;
    t->playDelay = playDelay;
    return t;
  }
  float X(Tween* t) { return t->transform().localPosition.x; }
};

TEST_F(TweenWorld, PingPongPausesAtEachEnd) {
  TweenPosition* t = Make(TweenPlayType::PingPong, 0.5f);
  t->Play();
  StepSeconds(1.0f + kDt);
  EXPECT_NEAR(X(t), 1.0f, 1e-4f);
  StepSeconds(0.4f);
  EXPECT_NEAR(X(t), 1.0f, 1e-4f) << "waits at the end";
  StepSeconds(0.6f);
  EXPECT_LT(X(t), 0.95f) << "then runs back";
  StepSeconds(1.0f);
  EXPECT_NEAR(X(t), 0.0f, 1e-4f);
  EXPECT_TRUE(t->playing());
}

TEST_F(TweenWorld, PlayReverseOnAOnceTweenRunsBackAndStops) {
  TweenPosition* t = Make(TweenPlayType::Once);
  t->JumpToEnd();
  EXPECT_NEAR(X(t), 1.0f, 1e-4f);
  t->PlayReverse();
  StepSeconds(0.5f);
  EXPECT_NEAR(X(t), 0.5f, 0.05f);
  StepSeconds(0.6f);
  EXPECT_NEAR(X(t), 0.0f, 1e-4f);
  EXPECT_FALSE(t->playing());
}

TEST_F(TweenWorld, LoopRestartsAndStopHoldsThePlace) {
  TweenPosition* t = Make(TweenPlayType::Loop);
  t->Play();
  StepSeconds(1.5f);
  EXPECT_NEAR(X(t), 0.5f, 0.05f);
  t->Stop();
  float held = X(t);
  StepSeconds(0.5f);
  EXPECT_EQ(X(t), held);
}

TEST_F(TweenWorld, StartDelayHoldsTheFirstPass) {
  TweenPosition* t = Make(TweenPlayType::Once);
  t->startDelay = 0.5f;
  t->Play();
  StepSeconds(0.4f);
  EXPECT_EQ(X(t), 0.0f);
  StepSeconds(1.2f);
  EXPECT_NEAR(X(t), 1.0f, 1e-4f);
}

TEST_F(TweenWorld, LocalRotationAddsToTheAnglesItStartsFromOnce) {
  auto* r = scene.CreateObject("R")->AddComponent<TweenRotation>();
  r->transform().SetLocalEulerAngles({0, 90, 0});
  r->local = true;
  r->to = glm::vec3(0, 30, 0);
  r->duration = 0.1f;
  r->Play();
  StepSeconds(0.2f);
  EXPECT_NEAR(eng::QuatToEuler(r->transform().localRotation).y, 120.0f, 0.1f);
  r->Play();
  StepSeconds(0.2f);
  EXPECT_NEAR(eng::QuatToEuler(r->transform().localRotation).y, 120.0f, 0.1f) << "replaying does not compound";
}

}  // namespace
