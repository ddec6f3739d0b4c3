/*
 * Walks a NavMeshAgent through a stepped scene and checks its state and its object's transform
 * along the way. The fixture sets up a surface, an obstacle and an agent but leaves the mesh
 * unbuilt, so each test chooses when to call Build and what to change before it. From there a
 * destination is planned on the surface's mesh and scene.Step moves the agent. The tests interrupt
 * that path by warping, disabling, stopping, cutting or rebuilding the mesh, and destroying the
 * stage. A last test sets up the same kinds of component from JSON.
 */
#include "engine/nav/nav_mesh_agent.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/animation/animation_components.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/nav/nav_mesh_surface.h"
#include "engine/nav/nav_test_util.h"
#include "engine/physics/collider.h"
#include "engine/templates/template_library.h"

namespace {

using eng::NavBox;
using eng::NavMeshAgent;
using eng::NavMeshObstacle;
using eng::NavMeshSurface;
using nav_test::GroundDistance;
using nav_test::SegmentEntersBox;

constexpr float kDt = 1.0f / 60.0f;
constexpr float kRadius = eng::NavSettings{}.agentRadius;

// A 20 x 20 floor with a 4 x 4 block in the middle, and one agent at the west edge.
class NavMeshAgentTest : public ::testing::Test {
 protected:
  NavMeshAgentTest() {
    eng::GameObject* stage = scene.CreateObject("Stage");
    surface = stage->AddComponent<NavMeshSurface>();
    // The floor takes half extents, so 10 gives the 20 metre side, whereas an obstacle's size is
    // its full extent.
    surface->floors.push_back({glm::vec3(0.0f), glm::vec2(10.0f), 0.0f});
    eng::GameObject* block = scene.CreateObject("Block", &stage->transform());
    block->transform().SetLocalPosition(glm::vec3(0, 0.5f, 0));
    blockObstacle = block->AddComponent<NavMeshObstacle>();
    blockObstacle->size = glm::vec3(4, 1, 4);
    eng::GameObject* walker = scene.CreateObject("Walker");
    walker->transform().SetLocalPosition(glm::vec3(-8, 0, 0.2f));
    agent = walker->AddComponent<NavMeshAgent>();
    agent->SetSpeed(2);
  }
  eng::Transform& walker() { return agent->transform(); }
  // Steps until arrival or the time runs out; returns the seconds taken.
  float WalkUntilArrived(float maxSeconds, const NavBox* avoid = nullptr) {
    float t = 0;
    while (!agent->HasArrived() && t < maxSeconds) {
      glm::vec3 before = walker().position();
      scene.Step(kDt);
      t += kDt;
      // Tests the whole stretch walked in this step, not just its end, so a step cutting across a
      // corner of the box is caught. The expectation doesn't end the walk, so later steps are
      // still checked.
      if (avoid) {
        EXPECT_FALSE(SegmentEntersBox(before, walker().position(), *avoid, 0.5f * kRadius)) << "at " << t;
      }
    }
    return t;
  }
  eng::Scene scene;
  NavMeshSurface* surface = nullptr;
  NavMeshObstacle* blockObstacle = nullptr;
  NavMeshAgent* agent = nullptr;
  // The same block as blockObstacle in half extents: a size of 4, 1, 4 becomes 2, 0.5, 2. The two
  // must change together, or the walks are checked against the wrong box.
  const NavBox block{glm::vec3(0, 0.5f, 0), glm::vec3(2, 0.5f, 2), 0};
  const glm::vec3 goal{8, 0, -0.1f};
};

TEST_F(NavMeshAgentTest, WalksAroundABakedObstacleAndReportsArrival) {
  ASSERT_TRUE(surface->Build());
  ASSERT_EQ(eng::NavMeshFor(scene), surface->navMesh());
  ASSERT_TRUE(agent->SetDestination(goal));
  EXPECT_FALSE(agent->pathPending());
  EXPECT_TRUE(agent->hasPath());
  EXPECT_FALSE(agent->HasArrived());
  // The straight line from (-8, 0.2) to (8, -0.1) is about 16.0 long, so anything above 16.5 must
  // be a detour.
  const float pathLength = agent->remainingDistance();
  EXPECT_GT(pathLength, 16.5f) << "the straight line is blocked";

  const float seconds = WalkUntilArrived(30, &block);
  ASSERT_TRUE(agent->HasArrived());
  // At speed 2 a path of 17 would have to take between 8.45 and 10 seconds.
  EXPECT_GE(seconds, pathLength / 2 - 0.05f) << "no faster than its speed";
  EXPECT_LT(seconds, pathLength / 2 + 1.5f);
  EXPECT_LT(GroundDistance(walker().position(), goal), 0.05f);
  EXPECT_NEAR(agent->remainingDistance(), 0, 1e-3f);
  EXPECT_TRUE(agent->remainingDistance() <= agent->stoppingDistance() + 1e-3f && !agent->pathPending())
      << "the usual arrival check agrees";
  // The last leg leaves a corner of the block at a slant; a tolerance of 0.1 on the x component
  // admits about 25 degrees off +X.
  EXPECT_NEAR(walker().forward().x, 1, 0.1f) << "faces the way it walked last";

  for (int i = 0; i < 30; ++i) scene.Step(kDt);
  EXPECT_TRUE(agent->HasArrived()) << "stays arrived";
  EXPECT_LT(GroundDistance(walker().position(), goal), 0.05f);
}

TEST_F(NavMeshAgentTest, WarpTeleportsAndClearsThePath) {
  ASSERT_TRUE(surface->Build());
  ASSERT_TRUE(agent->SetDestination(goal));
  for (int i = 0; i < 60; ++i) scene.Step(kDt);
  // Makes sure the walk was really under way, so that the warp has a path and a changed position
  // to clear.
  ASSERT_GT(GroundDistance(walker().position(), glm::vec3(-8, 0, 0.2f)), 1.0f);

  const glm::vec3 spot(5, 0, 6);
  EXPECT_TRUE(agent->Warp(spot));
  EXPECT_EQ(walker().position(), spot);
  EXPECT_FALSE(agent->hasDestination());
  EXPECT_FALSE(agent->hasPath());
  EXPECT_FALSE(agent->HasArrived());
  EXPECT_FLOAT_EQ(agent->remainingDistance(), 0);
  for (int i = 0; i < 60; ++i) scene.Step(kDt);
  EXPECT_LT(GroundDistance(walker().position(), spot), 1e-4f) << "nowhere to go";

  // The next destination is planned from where it was warped to.
  ASSERT_TRUE(agent->SetDestination(glm::vec3(5, 0, 2)));
  // From z = 6 to z = 2 at x = 5 is a straight 4 metres, clear of the block, whose side is at x =
  // 2.
  EXPECT_NEAR(agent->remainingDistance(), 4, 0.05f);
  WalkUntilArrived(5);
  EXPECT_TRUE(agent->HasArrived());
}

TEST_F(NavMeshAgentTest, ADestinationWaitsForTheMeshAndForTheAgentToBeEnabled) {
  // False here means not planned yet, not refused: the destination is kept as pending. The
  // infinite remaining distance keeps a caller who compares it with the stopping distance from
  // taking the wait for an arrival.
  EXPECT_FALSE(agent->SetDestination(goal));
  EXPECT_TRUE(agent->pathPending());
  EXPECT_EQ(agent->remainingDistance(), std::numeric_limits<float>::infinity());
  EXPECT_FALSE(agent->HasArrived());
  scene.Step(kDt);
  EXPECT_EQ(walker().position(), glm::vec3(-8, 0, 0.2f));

  ASSERT_TRUE(surface->Build());
  // SetDestination isn't called again after Build; the pending goal has to be picked up during the
  // scene steps.
  WalkUntilArrived(30, &block);
  EXPECT_TRUE(agent->HasArrived());

  // Disabling drops the destination; one set while disabled is planned once enabled.
  agent->SetEnabled(false);
  EXPECT_FALSE(agent->hasDestination());
  EXPECT_FALSE(agent->SetDestination(glm::vec3(-8, 0, 0)));
  EXPECT_TRUE(agent->pathPending());
  scene.Step(kDt);
  EXPECT_LT(GroundDistance(walker().position(), goal), 0.05f);
  agent->SetEnabled(true);
  WalkUntilArrived(30, &block);
  EXPECT_TRUE(agent->HasArrived());
  EXPECT_LT(GroundDistance(walker().position(), glm::vec3(-8, 0, 0)), 0.05f);
}

TEST_F(NavMeshAgentTest, AStoppedAgentKeepsItsDestinationAndCarriesOn) {
  ASSERT_TRUE(surface->Build());
  ASSERT_TRUE(agent->SetDestination(goal));
  for (int i = 0; i < 30; ++i) scene.Step(kDt);
  agent->SetCanMove(false);
  const glm::vec3 held = walker().position();
  for (int i = 0; i < 60; ++i) scene.Step(kDt);
  EXPECT_EQ(walker().position(), held);
  EXPECT_TRUE(agent->hasDestination());
  // Standing still isn't arriving: a stopped agent must keep reporting false until it has walked
  // the rest.
  EXPECT_FALSE(agent->HasArrived());
  agent->SetCanMove(true);
  WalkUntilArrived(30, &block);
  EXPECT_TRUE(agent->HasArrived());
}

TEST_F(NavMeshAgentTest, MovingTheObjectByHandReplansFromThereToTheSameDestination) {
  ASSERT_TRUE(surface->Build());
  ASSERT_TRUE(agent->SetDestination(goal));
  for (int i = 0; i < 20; ++i) scene.Step(kDt);
  walker().SetPosition(glm::vec3(0, 0, 7));  // a pooled character placed at an entrance
  scene.Step(kDt);
  // Allows one step of walking from the new place. An agent that wrote its own old position back
  // to the transform would land far outside this.
  EXPECT_LT(GroundDistance(walker().position(), glm::vec3(0, 0, 7)), 2 * kDt + 1e-3f);
  EXPECT_TRUE(agent->hasDestination());
  const float remaining = agent->remainingDistance();
  // The way from (0, 7) to (8, -0.1) misses the block and is about 10.7 long; the old path would
  // give a different figure.
  EXPECT_NEAR(remaining, glm::distance(glm::vec3(0, 0, 7), goal), 0.6f);
  WalkUntilArrived(30, &block);
  EXPECT_TRUE(agent->HasArrived());

  // Turning by hand sticks when the agent doesn't turn itself.
  agent->SetUpdateRotation(false);
  agent->SetRotation(eng::EulerToQuat(glm::vec3(0, 180, 0)));
  ASSERT_TRUE(agent->SetDestination(glm::vec3(8, 0, 8)));
  for (int i = 0; i < 60; ++i) scene.Step(kDt);
  // The agent walks towards +Z while the yaw of 180 degrees faces it to -Z, so an agent still
  // turning itself would end near +1 instead.
  EXPECT_NEAR(walker().forward().z, -1, 1e-4f);
}

TEST_F(NavMeshAgentTest, ACarvingObstacleCutsThePathWhileEnabled) {
  blockObstacle->gameObject()->SetActive(false);  // an open floor
  eng::GameObject* table = scene.CreateObject("Table");
  table->transform().SetLocalPosition(glm::vec3(0, 0.5f, 0));
  auto* cut = table->AddComponent<NavMeshObstacle>();
  cut->size = glm::vec3(4, 1, 4);
  cut->carve = true;
  // Disabled before Build, so the table isn't part of the baked mesh and the first path can run
  // straight, about 16.0 long.
  cut->SetEnabled(false);  // the table hasn't grown yet
  ASSERT_TRUE(surface->Build());
  ASSERT_TRUE(agent->SetDestination(goal));
  EXPECT_LT(agent->remainingDistance(), 16.1f) << "straight across";

  cut->SetEnabled(true);
  EXPECT_TRUE(cut->IsCarving());
  // Neither Build nor SetDestination is called again: one scene step must be enough for the cut to
  // reach the mesh and for the agent to plan anew.
  scene.Step(kDt);
  EXPECT_GT(agent->remainingDistance(), 16.3f) << "re-planned around the cut";
  // The fixture's block is switched off, but its box still serves here because the table has the
  // same centre and size.
  WalkUntilArrived(30, &block);
  EXPECT_TRUE(agent->HasArrived());

  cut->SetEnabled(false);
  EXPECT_FALSE(cut->IsCarving());
  ASSERT_TRUE(agent->SetDestination(glm::vec3(-8, 0, -0.1f)));
  // The length is read after a step, as it was on enabling, so that the change to the mesh has
  // been applied by then.
  scene.Step(kDt);
  EXPECT_LT(agent->remainingDistance(), 16.1f);
}

TEST_F(NavMeshAgentTest, RebuildingOrLosingTheMeshIsSafeForWalkingAgents) {
  ASSERT_TRUE(surface->Build());
  ASSERT_TRUE(agent->SetDestination(goal));
  for (int i = 0; i < 30; ++i) scene.Step(kDt);
  const uint64_t before = surface->buildSerial();
  // The agent got its goal on the first mesh and must finish on the second without being asked
  // again.
  ASSERT_TRUE(surface->Build());
  EXPECT_NE(surface->buildSerial(), before);
  WalkUntilArrived(30, &block);
  EXPECT_TRUE(agent->HasArrived());

  ASSERT_TRUE(agent->SetDestination(glm::vec3(-8, 0, 0)));
  scene.Step(kDt);
  scene.Destroy(surface->gameObject());
  scene.Step(kDt);
  EXPECT_EQ(eng::NavMeshFor(scene), nullptr);
  // Taken after the step that follows the destruction, so the 30 steps below must not move the
  // agent at all, even though it still has a destination.
  const glm::vec3 held = walker().position();
  for (int i = 0; i < 30; ++i) scene.Step(kDt);
  EXPECT_EQ(walker().position(), held);
  EXPECT_TRUE(agent->pathPending()) << "waits for the next stage's mesh";
}

TEST_F(NavMeshAgentTest, AFailedBuildIsLoggedAndKeepsTheOldMesh) {
  ASSERT_TRUE(surface->Build());
  eng::NavMesh* old = surface->navMesh();
  eng::LogCapture log;
  // A build with a negative cell size has to fail without touching the mesh in use: agents may
  // still be walking on it, so the pointer must stay the same. The logged error names the object,
  // Stage, to tell surfaces apart.
  surface->settings.cellSize = -1;
  EXPECT_FALSE(surface->Build());
  EXPECT_TRUE(log.ContainsError("NavMeshSurface Stage"));
  EXPECT_EQ(surface->navMesh(), old);
}

TEST(NavMeshTemplate, SurfaceFloorsObstaclesAndAgentFromJson) {
  eng::ComponentRegistry registry;
  // Both sets of components must be registered before the template is instantiated, since the JSON
  // refers to them by type name.
  eng::RegisterEngineComponents(registry);
  eng::RegisterAnimationAndNavComponents(registry);
  eng::TemplateLibrary library(".", registry);
  eng::Scene scene;
  auto node = nlohmann::json::parse(R"({"name": "Stage",
    "components": [{"type": "NavMeshSurface", "agentRadius": 0.3, "useColliders": true,
                    "floors": [{"center": [-5, 0, 0], "size": [10, 6]}]}],
    "children": [
      {"name": "Hall", "position": [5, 0, 0], "components": [{"type": "NavMeshFloor", "size": [10, 6]}]},
      {"name": "Wall", "position": [0, 0.5, 1], "components": [{"type": "Collider", "size": [1, 1, 4]}]},
      {"name": "Guest", "position": [-8, 0, 2],
       "components": [{"type": "NavMeshAgent", "speed": 4, "angularSpeed": 720, "acceleration": 0,
                       "stoppingDistance": 0.2, "autoBraking": false, "updateRotation": true,
                       "isStopped": false}]}]})");
  eng::GameObject* stage = library.InstantiateJson(scene, node, "stage.json");
  auto* surface = stage->GetComponent<NavMeshSurface>();
  ASSERT_TRUE(surface->Build());
  // One floor comes from the surface's own list and one from the Hall child. The single obstacle
  // is Wall's collider, gathered because useColliders is set.
  EXPECT_EQ(surface->CollectInput().floors.size(), 2u);
  EXPECT_EQ(surface->CollectInput().obstacles.size(), 1u);
  auto* guest = stage->transform().Find("Guest")->gameObject()->GetComponent<NavMeshAgent>();
  EXPECT_FLOAT_EQ(guest->speed(), 4);
  const glm::vec3 goal(8, 0, 2);
  ASSERT_TRUE(guest->SetDestination(goal));
  // The two floors are centred at x = -5 and x = 5 with the wall between them at x = 0. Straight
  // through it the way would be 16.
  EXPECT_GT(guest->remainingDistance(), 16.2f) << "around the wall";
  // 600 steps are 10 seconds, enough for 40 metres at speed 4.
  for (int i = 0; i < 600 && !guest->HasArrived(); ++i) scene.Step(kDt);
  EXPECT_TRUE(guest->HasArrived());
  EXPECT_NEAR(GroundDistance(guest->transform().position(), goal), 0.2f, 0.05f) << "stops short by its stopping distance";
}

}  // namespace
