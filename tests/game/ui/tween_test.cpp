/*
 * Runs position, rotation and scale tweens in a headless world and compares where they stand after
 * given times. The expected values follow from simple set-ups, mostly a move from 0 to 1 in one
 * second, so the x value reads as the share of the way done. Time moves only through Step and
 * StepSeconds. Waits meant to reach an end run slightly past it, because a sum of frame times may
 * fall just short.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "../game_world.h"
#include "game/ui/tweens/tween_position.h"
#include "game/ui/tweens/tween_rotation.h"

using namespace game;

namespace {

struct TweenWorld : testworld::GameWorld {
  // Makes a tween on a new object of its own, moving x from 0 to 1 in one second. It does not
  // start by itself: each test calls Play or PlayReverse.
  TweenPosition* Make(TweenPlayType type, float playDelay = 0) {
    auto* t = scene.CreateObject("T")->AddComponent<TweenPosition>();
    t->from = glm::vec3(0.0f);
    t->to = glm::vec3(1, 0, 0);
    t->duration = 1.0f;
    t->playType = type;
    t->playDelay = playDelay;
    return t;
  }
  // Reads the tween's own object, even when the tween has been given another target.
  float X(Tween* t) { return t->transform().localPosition().x; }
};

TEST_F(TweenWorld, PingPongPausesAtEachEnd) {
  TweenPosition* t = Make(TweenPlayType::PingPong, 0.5f);
  t->Play();
  StepSeconds(1.0f + kDt);
  EXPECT_NEAR(X(t), 1.0f, 1e-4f);
  // In rounded times, the pause lasts from 1.0 to 1.5 s, so at 1.4 s the object still stands at
  // the end.
  StepSeconds(0.4f);
  EXPECT_NEAR(X(t), 1.0f, 1e-4f) << "waits at the end";
  StepSeconds(0.6f);
  EXPECT_LT(X(t), 0.95f) << "then runs back";
  // The way back ends at about 2.5 s and the pause at the start follows, so at about 3.0 s x is 0
  // and the tween still counts as playing.
  StepSeconds(1.0f);
  EXPECT_NEAR(X(t), 0.0f, 1e-4f);
  EXPECT_TRUE(t->playing());
}

TEST_F(TweenWorld, PlayReverseOnAOnceTweenRunsBackAndStops) {
  TweenPosition* t = Make(TweenPlayType::Once);
  // Puts the object at x = 1 without playing there, so the reverse run has the full way to go.
  t->JumpToEnd();
  EXPECT_NEAR(X(t), 1.0f, 1e-4f);
  t->PlayReverse();
  StepSeconds(0.5f);
  EXPECT_NEAR(X(t), 0.5f, 0.05f);
  // 1.1 s in all, past the one-second duration: a Once tween must then have stopped, not turned
  // round.
  StepSeconds(0.6f);
  EXPECT_NEAR(X(t), 0.0f, 1e-4f);
  EXPECT_FALSE(t->playing());
}

TEST_F(TweenWorld, LoopRestartsAndStopHoldsThePlace) {
  TweenPosition* t = Make(TweenPlayType::Loop);
  t->Play();
  // One full pass and half of the second, so x is back at about 0.5.
  StepSeconds(1.5f);
  EXPECT_NEAR(X(t), 0.5f, 0.05f);
  t->Stop();
  float held = X(t);
  StepSeconds(0.5f);
  // An exact comparison, since a stopped tween must not write even a slightly different place.
  EXPECT_EQ(X(t), held);
}

TEST_F(TweenWorld, StartDelayHoldsTheFirstPass) {
  TweenPosition* t = Make(TweenPlayType::Once);
  t->startDelay = 0.5f;
  t->Play();
  // 0.4 s is still inside the 0.5 s delay. The next wait brings the total to 1.6 s, past the 1.5 s
  // that delay and move take together.
  StepSeconds(0.4f);
  EXPECT_EQ(X(t), 0.0f);
  StepSeconds(1.2f);
  EXPECT_NEAR(X(t), 1.0f, 1e-4f);
}

TEST_F(TweenWorld, LocalRotationAddsToTheAnglesItStartsFromOnce) {
  auto* r = scene.CreateObject("R")->AddComponent<TweenRotation>();
  r->transform().SetLocalEulerAngles({0, 90, 0});
  // With local set, the 30 degrees are added to the 90 the object has, giving 120. A second Play
  // that started from the reached angle would end at 150.
  r->local = true;
  r->to = glm::vec3(0, 30, 0);
  r->duration = 0.1f;
  r->Play();
  StepSeconds(0.2f);
  EXPECT_NEAR(eng::QuatToEuler(r->transform().localRotation()).y, 120.0f, 0.1f);
  r->Play();
  StepSeconds(0.2f);
  EXPECT_NEAR(eng::QuatToEuler(r->transform().localRotation()).y, 120.0f, 0.1f) << "replaying does not compound";
}

TEST_F(TweenWorld, LocalPositionRisesFromWhereTheTargetStandsAlongTheWorldUp) {
  eng::GameObject* post = scene.CreateObject("Post");
  // Turned by 90 degrees about x, the post's own y axis lies along the world's z. A move in the
  // parent's space would therefore show up sideways and not as height.
  post->transform().SetLocalEulerAngles({90, 0, 0});
  eng::GameObject* sign = scene.CreateObject("Sign", &post->transform());
  sign->transform().SetLocalPosition(glm::vec3(2, 0, 0));
  auto* t = sign->AddComponent<TweenPosition>();
  t->local = true;
  t->from = glm::vec3(0.0f);
  // The y and z values of 9 are there to be ignored: only the x values, 0 to 0.5, set the height.
  t->to = glm::vec3(0.5f, 9, 9);
  t->duration = 1.0f;
  const glm::vec3 start = sign->transform().position();
  t->Play();
  StepSeconds(1.0f + kDt);
  const glm::vec3 moved = sign->transform().position() - start;
  EXPECT_NEAR(moved.y, 0.5f, 1e-4f) << "up in the world by the blend of the x values, whatever the parent's turn";
  EXPECT_NEAR(glm::length(glm::vec2(moved.x, moved.z)), 0.0f, 1e-4f);
  // With local y and z at 0 the sign is level with its post, so the difference in height below is
  // the rise alone: half of 0.5 at half time, 0.25.
  sign->transform().SetLocalPosition(glm::vec3(3, 0, 0));
  t->Play();
  StepSeconds(0.5f);
  EXPECT_NEAR(sign->transform().position().y - (sign->transform().parent()->position().y), 0.25f, 0.02f)
      << "a replay starts from where the target stands then";
}

TEST_F(TweenWorld, ScaleFollowsItsAuthoredCurveAndOvershootsWithoutOne) {
  auto* authored = scene.CreateObject("A")->AddComponent<TweenScale>();
  authored->from = glm::vec3(0.0f);
  authored->to = glm::vec3(2.0f);
  authored->duration = 1.0f;
  // A straight line from (0, 0) to (1, 1), so scale grows evenly. The plain tween keeps its
  // default curve for comparison.
  authored->curve = eng::AnimationCurve::Linear(0, 0, 1, 1);
  auto* plain = scene.CreateObject("B")->AddComponent<TweenScale>();
  plain->from = glm::vec3(0.0f);
  plain->to = glm::vec3(2.0f);
  plain->duration = 1.0f;
  authored->Play();
  plain->Play();
  StepSeconds(0.5f);
  EXPECT_NEAR(authored->transform().localScale().x, 1.0f, 0.03f) << "linear: half way at half time";
  float peak = 0;
  // Forty more frames carry both tweens past their one second. The peak catches the overshoot on
  // the way, and by the end the plain one must have settled on 2.
  for (int i = 0; i < 40; ++i) {
    Step();
    peak = std::max(peak, plain->transform().localScale().x);
    EXPECT_LE(authored->transform().localScale().x, 2.0f + 1e-4f);
  }
  EXPECT_GT(peak, 2.0f) << "the default curve passes the end a little";
  EXPECT_NEAR(plain->transform().localScale().x, 2.0f, 1e-4f);
}

TEST_F(TweenWorld, ATargetIsMovedInsteadOfTheTweensOwnObject) {
  TweenPosition* t = Make(TweenPlayType::Once);
  eng::GameObject* other = scene.CreateObject("Other");
  t->SetTarget(&other->transform());
  t->Play();
  StepSeconds(1.0f + kDt);
  EXPECT_NEAR(other->transform().localPosition().x, 1.0f, 1e-4f);
  EXPECT_EQ(X(t), 0.0f) << "its own object stays";
  // X(t) was still 0 until here, so reaching 1 now can only come from this second run.
  t->SetTarget(nullptr);
  t->Play();
  StepSeconds(1.0f + kDt);
  EXPECT_NEAR(X(t), 1.0f, 1e-4f) << "without a target it moves itself again";
}

}  // namespace
