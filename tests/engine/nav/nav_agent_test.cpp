#include "engine/nav/nav_agent.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "engine/nav/nav_mesh.h"
#include "engine/nav/nav_test_util.h"

namespace {

using eng::NavAgentMotor;
using eng::NavBox;
using eng::NavMesh;
using nav_test::GroundDistance;
using nav_test::SegmentEntersBox;
using nav_test::SquareFloor;

constexpr float kDt = 1.0f / 30.0f;
constexpr float kRadius = eng::NavSettings{}.agentRadius;

const NavBox kCentreBox{glm::vec3(0.0f, 0.5f, 0.0f), glm::vec3(2.0f, 0.5f, 2.0f), 0.0f};

// Steps until arrival (or the time runs out); returns the steps taken.
int WalkUntilArrived(NavAgentMotor& agent, float maxSeconds) {
  int steps = 0;
  while (!agent.HasArrived() && steps * kDt < maxSeconds) {
    agent.Step(kDt);
    ++steps;
  }
  return steps;
}

TEST(NavAgentMotor, WalksAroundAnObstacleAndArrives) {
  NavMesh mesh(SquareFloor(10.0f, {kCentreBox}));
  NavAgentMotor agent(&mesh);
  agent.SetSpeed(2.0f);
  agent.Warp(glm::vec3(-8.0f, 0.0f, 0.2f));
  const glm::vec3 goal(8.0f, 0.0f, -0.1f);
  ASSERT_TRUE(agent.SetDestination(goal));
  EXPECT_TRUE(agent.hasPath());
  EXPECT_FALSE(agent.pathPending());
  EXPECT_TRUE(agent.isPathComplete());
  EXPECT_FALSE(agent.HasArrived());
  const float pathLength = agent.remainingDistance();
  EXPECT_GT(pathLength, 16.0f);

  float lastRemaining = pathLength;
  int steps = 0;
  for (; steps < 30 * 30 && !agent.HasArrived(); ++steps) {
    const glm::vec3 before = agent.position();
    agent.Step(kDt);
    ASSERT_FALSE(SegmentEntersBox(before, agent.position(), kCentreBox, 0.5f * kRadius))
        << "step " << steps;
    EXPECT_LE(glm::distance(before, agent.position()), 2.0f * kDt + 1e-4f);
    EXPECT_LE(agent.remainingDistance(), lastRemaining + 1e-4f);
    lastRemaining = agent.remainingDistance();
  }
  ASSERT_TRUE(agent.HasArrived());
  EXPECT_LT(GroundDistance(agent.position(), goal), 0.01f);
  // Never faster than its speed, so the walk takes at least the path length over the speed.
  EXPECT_GE(static_cast<float>(steps) * kDt, pathLength / 2.0f - kDt);
  EXPECT_TRUE(agent.hasPath());

  const glm::vec3 rest = agent.position();
  agent.Step(kDt);
  EXPECT_EQ(agent.position(), rest);
  EXPECT_EQ(agent.velocity(), glm::vec3(0.0f));
}

TEST(NavAgentMotor, TurnsTowardsItsWayAtTheAngularSpeed) {
  NavMesh mesh(SquareFloor(10.0f));
  NavAgentMotor agent(&mesh);
  agent.SetAngularSpeed(90.0f);
  agent.SetAcceleration(0.0f);
  agent.SetSpeed(1.0f);
  agent.Warp(glm::vec3(-5.0f, 0.0f, 0.0f));
  ASSERT_TRUE(agent.SetDestination(glm::vec3(5.0f, 0.0f, 0.0f)));
  // Facing +Z, walking towards +X: a quarter turn to the right, at 90 degrees a second.
  agent.Step(0.1f);
  const glm::vec3 forward = agent.rotation() * glm::vec3(0.0f, 0.0f, 1.0f);
  EXPECT_NEAR(std::atan2(forward.x, forward.z), glm::radians(9.0f), 1e-4f);
  EXPECT_NEAR(agent.position().x, -4.9f, 1e-4f);
  for (int i = 0; i < 10; ++i) agent.Step(0.1f);
  const glm::vec3 settled = agent.rotation() * glm::vec3(0.0f, 0.0f, 1.0f);
  EXPECT_NEAR(settled.x, 1.0f, 1e-4f);
  EXPECT_NEAR(settled.y, 0.0f, 1e-4f);

  // With rotation left to the owner, the rotation set is kept.
  agent.SetUpdateRotation(false);
  agent.SetRotation(nav_test::Yaw(180.0f));
  agent.Step(0.1f);
  EXPECT_EQ(agent.rotation(), nav_test::Yaw(180.0f));
}

TEST(NavAgentMotor, StoppedAgentKeepsItsPathAndResumes) {
  NavMesh mesh(SquareFloor(10.0f));
  NavAgentMotor agent(&mesh);
  agent.Warp(glm::vec3(-5.0f, 0.0f, 0.0f));
  const glm::vec3 goal(5.0f, 0.0f, 0.0f);
  ASSERT_TRUE(agent.SetDestination(goal));
  for (int i = 0; i < 10; ++i) agent.Step(kDt);
  const glm::vec3 halted = agent.position();
  const float remaining = agent.remainingDistance();
  agent.SetCanMove(false);
  EXPECT_TRUE(agent.isStopped());
  for (int i = 0; i < 60; ++i) agent.Step(kDt);
  EXPECT_EQ(agent.position(), halted);
  EXPECT_EQ(agent.velocity(), glm::vec3(0.0f));
  EXPECT_TRUE(agent.hasPath());
  EXPECT_TRUE(agent.hasDestination());
  EXPECT_FLOAT_EQ(agent.remainingDistance(), remaining);
  EXPECT_FALSE(agent.HasArrived());

  agent.SetCanMove(true);
  WalkUntilArrived(agent, 10.0f);
  EXPECT_TRUE(agent.HasArrived());
  EXPECT_LT(GroundDistance(agent.position(), goal), 0.01f);
}

TEST(NavAgentMotor, ReplansWhenAnObstacleIsCutAcrossItsWay) {
  NavMesh mesh(SquareFloor(10.0f));
  NavAgentMotor agent(&mesh);
  agent.SetSpeed(2.0f);
  agent.Warp(glm::vec3(-8.0f, 0.0f, 0.0f));
  const glm::vec3 goal(8.0f, 0.0f, 0.0f);
  ASSERT_TRUE(agent.SetDestination(goal));
  EXPECT_EQ(agent.corners().size(), 2u);
  for (int i = 0; i < 30; ++i) agent.Step(kDt);

  const NavBox box{glm::vec3(2.0f, 0.5f, 0.0f), glm::vec3(1.0f, 0.5f, 3.0f), 0.0f};
  mesh.AddBoxObstacle(box.centre, box.halfExtents, box.yawDegrees);
  mesh.Update();
  for (int steps = 0; steps < 30 * 30 && !agent.HasArrived(); ++steps) {
    const glm::vec3 before = agent.position();
    agent.Step(kDt);
    ASSERT_FALSE(SegmentEntersBox(before, agent.position(), box, 0.5f * kRadius)) << steps;
  }
  EXPECT_GE(agent.corners().size(), 3u);
  EXPECT_TRUE(agent.HasArrived());
  EXPECT_LT(GroundDistance(agent.position(), goal), 0.01f);
}

// Asking again for the same place from the same spot keeps the plan; a mesh cut since, or a
// step taken, makes a new one.
TEST(NavAgentMotor, TheSameAskStandingStillKeepsThePlanUntilTheMeshOrThePlaceChanges) {
  NavMesh mesh(SquareFloor(10.0f));
  NavAgentMotor agent(&mesh);
  agent.Warp(glm::vec3(-8.0f, 0.0f, 0.0f));
  const glm::vec3 goal(8.0f, 0.0f, 0.0f);
  ASSERT_TRUE(agent.SetDestination(goal));
  const std::vector<glm::vec3> straight = agent.corners();
  ASSERT_EQ(straight.size(), 2u);
  ASSERT_TRUE(agent.SetDestination(goal));
  EXPECT_EQ(agent.corners(), straight);
  EXPECT_EQ(agent.nextCorner(), 1u);

  const NavBox box{glm::vec3(0.0f, 0.5f, 0.0f), glm::vec3(1.0f, 0.5f, 3.0f), 0.0f};
  mesh.AddBoxObstacle(box.centre, box.halfExtents, box.yawDegrees);
  mesh.Update();
  ASSERT_TRUE(agent.SetDestination(goal));
  EXPECT_GE(agent.corners().size(), 3u) << "the plan from before the cut was kept";
  const std::vector<glm::vec3> around = agent.corners();

  agent.Step(kDt);
  ASSERT_TRUE(agent.SetDestination(goal));
  EXPECT_LT(GroundDistance(agent.corners().front(), agent.position()), 1e-4f)
      << "a step later the plan starts where the agent is";
  EXPECT_NE(agent.corners(), around);
}

TEST(NavAgentMotor, DestinationOffTheMeshEndsAtTheNearestPoint) {
  NavMesh mesh(SquareFloor(10.0f));
  NavAgentMotor agent(&mesh);
  agent.Warp(glm::vec3(0.0f));
  const glm::vec3 beyond(25.0f, 0.0f, 2.0f);
  ASSERT_TRUE(agent.SetDestination(beyond));
  EXPECT_EQ(agent.destination(), beyond);
  WalkUntilArrived(agent, 20.0f);
  EXPECT_TRUE(agent.HasArrived());
  EXPECT_LT(glm::distance(agent.position(), *mesh.NearestPoint(beyond)), 0.01f);
}

TEST(NavAgentMotor, WarpAndResetDropThePath) {
  NavMesh mesh(SquareFloor(10.0f));
  NavAgentMotor agent(&mesh);
  agent.Warp(glm::vec3(-5.0f, 0.0f, 0.0f));
  ASSERT_TRUE(agent.SetDestination(glm::vec3(5.0f, 0.0f, 0.0f)));
  for (int i = 0; i < 10; ++i) agent.Step(kDt);

  const glm::vec3 seat(3.0f, 0.45f, 7.0f);
  agent.Warp(seat);
  EXPECT_EQ(agent.position(), seat);
  EXPECT_FALSE(agent.hasPath());
  EXPECT_FALSE(agent.hasDestination());
  EXPECT_FALSE(agent.HasArrived());
  EXPECT_EQ(agent.remainingDistance(), 0.0f);
  EXPECT_EQ(agent.velocity(), glm::vec3(0.0f));
  agent.Step(kDt);
  EXPECT_EQ(agent.position(), seat);

  ASSERT_TRUE(agent.SetDestination(glm::vec3(-5.0f, 0.0f, 0.0f)));
  agent.Step(kDt);
  const glm::vec3 where = agent.position();
  agent.ResetPath();
  EXPECT_FALSE(agent.hasPath());
  agent.Step(kDt);
  EXPECT_EQ(agent.position(), where);
}

// Whatever the acceleration, the agent never exceeds its speed, gains speed no faster than its
// acceleration, and comes to rest at the stopping distance from the end of its path.
TEST(NavAgentMotor, AccelerationAndStoppingDistance) {
  const struct {
    float acceleration;
    float stopping;
  } cases[] = {{0.0f, 0.0f}, {8.0f, 0.0f}, {8.0f, 1.5f}, {2.0f, 0.5f}, {0.0f, 2.0f}};
  NavMesh mesh(SquareFloor(10.0f));
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "acceleration " << c.acceleration << " stopping "
                                    << c.stopping);
    NavAgentMotor agent(&mesh);
    agent.SetSpeed(3.0f);
    agent.SetAcceleration(c.acceleration);
    agent.SetStoppingDistance(c.stopping);
    agent.Warp(glm::vec3(-6.0f, 0.0f, 0.0f));
    const glm::vec3 goal(6.0f, 0.0f, 0.0f);
    ASSERT_TRUE(agent.SetDestination(goal));
    float lastSpeed = 0.0f;
    for (int steps = 0; steps < 30 * 20 && !agent.HasArrived(); ++steps) {
      agent.Step(kDt);
      const float v = glm::length(agent.velocity());
      ASSERT_LE(v, 3.0f + 1e-3f);
      if (c.acceleration > 0.0f) {
        ASSERT_LE(v - lastSpeed, c.acceleration * kDt + 1e-3f);
      }
      lastSpeed = v;
    }
    ASSERT_TRUE(agent.HasArrived());
    EXPECT_NEAR(GroundDistance(agent.position(), goal), c.stopping, 0.01f);
  }
}

TEST(NavAgentMotor, RefusesDestinationsItCannotPlan) {
  NavAgentMotor lost;
  EXPECT_FALSE(lost.SetDestination(glm::vec3(1.0f)));
  EXPECT_FALSE(lost.hasDestination());

  NavMesh mesh(SquareFloor(10.0f));
  NavAgentMotor agent(&mesh);
  EXPECT_FALSE(agent.SetDestination(glm::vec3(std::numeric_limits<float>::quiet_NaN())));
  agent.Warp(glm::vec3(0.0f, 0.0f, 500.0f));
  EXPECT_FALSE(agent.SetDestination(glm::vec3(0.0f)));
  EXPECT_FALSE(agent.hasPath());
  agent.Step(kDt);
  EXPECT_EQ(agent.position(), glm::vec3(0.0f, 0.0f, 500.0f));
}

// A walk of several legs, each set the moment the last one is reached, takes as long at any
// step: speeding up and slowing down are worked out exactly within a step, and the part of a
// step left after reaching a leg's end walks the next leg. A walker that stands a step at the
// end keeps nothing of it.
TEST(NavAgentMotor, AWalkOfSeveralLegsTakesAsLongAtAnyStep) {
  NavMesh mesh(SquareFloor(10.0f));
  const float leg = 2.17f, top = 3.0f;  // 0.723 s a leg at full speed, no whole number of steps
  const glm::vec3 legs[] = {{leg, 0, 0}, {leg, 0, leg}, {0, 0, leg}, {0, 0, 0}};
  const struct Case {
    const char* what;
    float accel;
    bool braking;
    float walk;  // seconds for the twelve legs, from standing
  } cases[] = {
      {"at full speed at once", 0.0f, false, 12 * leg / top},
      // Each leg from standing to standing: 0.3 s up to speed, 0.3 s down, 0.9 m for both.
      {"speeding up and braking at each end", 10.0f, true, 12 * (0.6f + (leg - 0.9f) / top)},
      // Up to speed once, then on at full speed from leg to leg.
      {"speeding up once, no braking", 10.0f, false, 0.3f + (12 * leg - 0.45f) / top},
  };
  for (const Case& c : cases) {
    for (float step : {1.0f / 30.0f, 1.0f / 60.0f, 1.0f / 144.0f}) {
      SCOPED_TRACE(testing::Message() << c.what << " at 1/" << std::lround(1 / step) << " s");
      NavAgentMotor agent(&mesh);
      agent.SetSpeed(top);
      agent.SetAcceleration(c.accel);
      agent.SetAutoBraking(c.braking);
      agent.Warp(glm::vec3(0.0f));
      int steps = 0;
      for (int round = 0; round < 3; ++round)
        for (const glm::vec3& to : legs) {
          ASSERT_TRUE(agent.SetDestination(to));
          while (!agent.HasArrived() && steps < 100000) {
            agent.Step(step);
            ++steps;
          }
        }
      // The last arrival is seen at the end of its step; a step or more lost per leg would
      // add up to several.
      EXPECT_GE(steps * step, c.walk - 0.02f);
      EXPECT_LE(steps * step, c.walk + step + 1e-3f);

      // Standing a step at the end: the next leg starts from nothing.
      agent.Step(step);
      const glm::vec3 stood = agent.position();
      ASSERT_TRUE(agent.SetDestination(legs[0]));
      agent.Step(step);
      const float from = c.accel > 0 ? 0.5f * c.accel * step * step : top * step;
      EXPECT_NEAR(glm::distance(agent.position(), stood), from, 1e-4f);
    }
  }
}

}  // namespace
