/*
 * Builds small navigation meshes from floors and boxes and checks construction errors, planned
 * paths, run-time obstacles and point queries against geometry worked out by hand. Obstacles can
 * be given as build input or added later, and the tests expect both to cut alike. A run-time
 * change waits as pending until Update applies it, which also moves the revision on, so tests
 * compare the mesh before and after that call. Bounds are loose where the walkable edge needn't
 * fall exactly one agent radius from a wall, and exact where two results should be identical.
 */
#include "engine/nav/nav_mesh.h"

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/nav/nav_test_util.h"

namespace {

using eng::NavBox;
using eng::NavBuildInput;
using eng::NavMesh;
using eng::NavSettings;
using nav_test::GroundDistance;
using nav_test::PathEntersBox;
using nav_test::SquareFloor;

constexpr float kRadius = NavSettings{}.agentRadius;
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// Returns the message of the error thrown by the constructor, or an empty string if the mesh was
// built. An accepted input therefore fails the caller's search for text. Exceptions not derived
// from std::runtime_error pass through and fail the test.
std::string BuildError(const NavBuildInput& input, const NavSettings& settings = {}) {
  try {
    NavMesh mesh(input, settings);
  } catch (const std::runtime_error& e) {
    return e.what();
  }
  return "";
}

TEST(NavMeshBuild, RejectsUnusableInputWithAClearMessage) {
  NavSettings noRadius;
  noRadius.agentRadius = 0.0f;
  NavSettings hugeTiles;
  hugeTiles.tileCells = 400;
  // The bad floor is added after a good one, so the message has to name index 1 and not just the
  // first floor.
  NavBuildInput zeroFloor = SquareFloor(5.0f);
  zeroFloor.floors.push_back({glm::vec3(0.0f), glm::vec2(0.0f, 1.0f), 0.0f});
  NavBuildInput nanFloor = SquareFloor(5.0f);
  nanFloor.floors[0].centre.y = kNaN;
  const struct {
    const char* name;
    NavBuildInput input;
    NavSettings settings;
    const char* message;
  } cases[] = {
      {"no floors", NavBuildInput{}, {}, "floor list is empty"},
      {"flat floor", zeroFloor, {}, "floor 1 has a non-positive size"},
      {"floor at NaN", nanFloor, {}, "floor 0 has a non-finite"},
      {"flat obstacle", SquareFloor(5.0f, {{glm::vec3(0.0f), glm::vec3(1.0f, 0.0f, 1.0f), 0.0f}}),
       {}, "obstacle 0 has a non-positive size"},
      {"zero radius", SquareFloor(5.0f), noRadius, "agentRadius"},
      {"tile wider than a layer", SquareFloor(5.0f), hugeTiles, "tileCells"},
      {"floor narrower than an agent", SquareFloor(0.3f), {}, "no walkable area"},
      {"floor covered by an obstacle",
       SquareFloor(5.0f, {{glm::vec3(0.0f, 0.5f, 0.0f), glm::vec3(6.0f, 0.5f, 6.0f), 0.0f}}), {},
       "no walkable area"},
  };
  for (const auto& c : cases) {
    const std::string error = BuildError(c.input, c.settings);
    // The common prefix and the specific reason are looked for separately, so wording between them
    // may change.
    EXPECT_NE(error.find("NavMesh: "), std::string::npos) << c.name << ": " << error;
    EXPECT_NE(error.find(c.message), std::string::npos) << c.name << ": " << error;
  }
}

// One obstacle in the middle of a 20 x 20 floor, either built in or cut at run time; the path
// across must go around it, keeping most of an agent radius away from it.
TEST(NavMeshPaths, GoAroundAnObstacleKeepingClear) {
  // Half extents, then yaw. The third box is a long wall turned by 90 degrees, so its length of 12
  // lies along z, across the way, and the path has to go round an end.
  const NavBox boxes[] = {
      {glm::vec3(0.0f, 0.5f, 0.0f), glm::vec3(2.0f, 0.5f, 2.0f), 0.0f},
      {glm::vec3(0.0f, 0.5f, 0.5f), glm::vec3(4.0f, 0.5f, 0.5f), 30.0f},
      {glm::vec3(0.5f, 1.0f, 0.0f), glm::vec3(6.0f, 1.0f, 0.3f), 90.0f},
      {glm::vec3(0.0f, 0.4f, 0.0f), glm::vec3(1.5f, 0.4f, 1.5f), 45.0f},
  };
  const glm::vec3 start(-8.0f, 0.0f, 0.3f);
  const glm::vec3 end(8.0f, 0.0f, -0.2f);
  for (const NavBox& box : boxes) {
    for (bool atRunTime : {false, true}) {
      SCOPED_TRACE(testing::Message() << "yaw " << box.yawDegrees
                                      << (atRunTime ? " run time" : " built in"));
      NavMesh mesh(atRunTime ? SquareFloor(10.0f) : SquareFloor(10.0f, {box}));
      if (atRunTime) {
        ASSERT_NE(mesh.AddBoxObstacle(box.centre, box.halfExtents, box.yawDegrees),
                  eng::kNoNavObstacle);
        mesh.Update();
      }
      const eng::NavPath path = mesh.Plan(start, end);
      // Start and end are two corners, so a path with a bend has at least three.
      ASSERT_GE(path.corners.size(), 3u);
      EXPECT_TRUE(path.complete);
      EXPECT_LT(GroundDistance(path.corners.front(), start), 0.01f);
      EXPECT_LT(GroundDistance(path.corners.back(), end), 0.01f);
      EXPECT_FALSE(PathEntersBox(path.corners, box, 0.5f * kRadius));
      EXPECT_GT(nav_test::PathLength(path.corners), glm::distance(start, end) + 0.1f);
    }
  }
}

TEST(NavMeshObstacles, RunTimeBoxChangesThePathOnlyFromUpdateUntilRemoved) {
  NavMesh mesh(SquareFloor(10.0f));
  const glm::vec3 start(-6.0f, 0.0f, 0.0f);
  const glm::vec3 end(6.0f, 0.0f, 0.0f);
  const std::vector<glm::vec3> open = mesh.FindPath(start, end);
  ASSERT_EQ(open.size(), 2u);
  const std::uint64_t revision = mesh.revision();

  const NavBox box{glm::vec3(0.0f, 0.5f, 0.0f), glm::vec3(1.0f, 0.5f, 3.0f), 0.0f};
  const eng::NavObstacleId id = mesh.AddBoxObstacle(box.centre, box.halfExtents, box.yawDegrees);
  ASSERT_NE(id, eng::kNoNavObstacle);
  EXPECT_TRUE(mesh.HasPendingChanges());
  // A box that was added but not yet applied must change neither paths nor the revision.
  EXPECT_EQ(mesh.FindPath(start, end), open);
  EXPECT_EQ(mesh.revision(), revision);

  mesh.Update();
  EXPECT_FALSE(mesh.HasPendingChanges());
  const std::uint64_t cut = mesh.revision();
  EXPECT_NE(cut, revision);
  const std::vector<glm::vec3> blocked = mesh.FindPath(start, end);
  EXPECT_GE(blocked.size(), 3u);
  EXPECT_FALSE(PathEntersBox(blocked, box, 0.5f * kRadius));
  // Lowers the centre by the box's half height to get a point on the floor.
  EXPECT_FALSE(mesh.IsOnMesh(box.centre - glm::vec3(0.0f, 0.5f, 0.0f)));

  EXPECT_TRUE(mesh.RemoveObstacle(id));
  // The id is spent by the first removal, even though the floor opens again only at the next
  // Update.
  EXPECT_FALSE(mesh.RemoveObstacle(id));
  mesh.Update();
  EXPECT_NE(mesh.revision(), cut);
  EXPECT_NE(mesh.revision(), revision) << "a mesh back as it was is still a new revision";
  // Compared exactly: removing the box must restore the floor so completely that the planner gives
  // the same corners as before the cut.
  EXPECT_EQ(mesh.FindPath(start, end), open);
  EXPECT_TRUE(mesh.IsOnMesh(glm::vec3(0.0f)));
}

TEST(NavMeshObstacles, BookkeepingOfIdsAndCapacity) {
  NavSettings settings;
  // Small enough for the test to fill: three of the little boxes below fit and a fourth is
  // refused.
  settings.maxObstaclePieces = 3;
  NavMesh mesh(SquareFloor(10.0f), settings);
  eng::LogCapture log;
  // An unknown id, a non-finite size and a flat box are each turned down through the return value,
  // without an exception.
  EXPECT_FALSE(mesh.RemoveObstacle(12345));
  EXPECT_EQ(mesh.AddBoxObstacle(glm::vec3(0.0f), glm::vec3(1.0f, kNaN, 1.0f), 0.0f),
            eng::kNoNavObstacle);
  EXPECT_EQ(mesh.AddBoxObstacle(glm::vec3(0.0f), glm::vec3(1.0f, 0.0f, 1.0f), 0.0f),
            eng::kNoNavObstacle);

  // Added and removed before any Update: nothing to apply, the mesh is untouched.
  const eng::NavObstacleId fleeting =
      mesh.AddBoxObstacle(glm::vec3(0.0f, 0.5f, 0.0f), glm::vec3(1.0f, 0.5f, 1.0f), 0.0f);
  ASSERT_NE(fleeting, eng::kNoNavObstacle);
  EXPECT_TRUE(mesh.RemoveObstacle(fleeting));
  EXPECT_FALSE(mesh.HasPendingChanges());
  const std::uint64_t untouched = mesh.revision();
  mesh.Update();
  EXPECT_EQ(mesh.revision(), untouched);
  EXPECT_TRUE(mesh.IsOnMesh(glm::vec3(0.0f)));

  // Boxes off the floor cut nothing; removing them must not keep their capacity in use.
  std::vector<eng::NavObstacleId> faraway;
  // These take up the whole capacity, so the three boxes placed on the floor further down are
  // accepted only if removing these gave it back.
  for (int i = 0; i < 3; ++i) {
    faraway.push_back(mesh.AddBoxObstacle(glm::vec3(50.0f + 3.0f * i, 0.5f, 50.0f),
                                          glm::vec3(0.5f), 0.0f));
    ASSERT_NE(faraway.back(), eng::kNoNavObstacle);
  }
  mesh.Update();
  for (eng::NavObstacleId id : faraway) EXPECT_TRUE(mesh.RemoveObstacle(id));
  mesh.Update();

  std::vector<eng::NavObstacleId> ids;
  // Places boxes at x = -6, 0 and 6 on the line z = 0, far enough apart to be probed one by one.
  for (int i = 0; i < 3; ++i) {
    ids.push_back(mesh.AddBoxObstacle(glm::vec3(-6.0f + 6.0f * i, 0.5f, 0.0f),
                                      glm::vec3(0.5f), 0.0f));
    ASSERT_NE(ids.back(), eng::kNoNavObstacle);
  }
  EXPECT_EQ(mesh.AddBoxObstacle(glm::vec3(0.0f, 0.5f, 6.0f), glm::vec3(0.5f), 0.0f),
            eng::kNoNavObstacle);
  EXPECT_TRUE(log.ContainsError("obstacle"));
  mesh.Update();
  // A freed slot is usable again, even by an addition applied in the same Update as the removal.
  EXPECT_TRUE(mesh.RemoveObstacle(ids[0]));
  // The removal just above is still waiting for Update, yet its place must already be available to
  // this addition.
  const eng::NavObstacleId reused =
      mesh.AddBoxObstacle(glm::vec3(0.0f, 0.5f, 6.0f), glm::vec3(0.5f), 0.0f);
  EXPECT_NE(reused, eng::kNoNavObstacle);
  mesh.Update();
  // The removed box's ground is open again, the new box has cut its own, and a box that wasn't
  // touched still cuts.
  EXPECT_TRUE(mesh.IsOnMesh(glm::vec3(-6.0f, 0.0f, 0.0f)));
  EXPECT_FALSE(mesh.IsOnMesh(glm::vec3(0.0f, 0.0f, 6.0f)));
  EXPECT_FALSE(mesh.IsOnMesh(glm::vec3(6.0f, 0.0f, 0.0f)));
}

// A long thin box yawed by +30 degrees covers the end of its own long axis and not the mirror
// image of it; built-in and run-time boxes must agree on the sense of the rotation.
TEST(NavMeshObstacles, YawTurnsLikeGlmForBuiltInAndRunTimeBoxes) {
  const NavBox box{glm::vec3(1.0f, 0.5f, -1.0f), glm::vec3(3.0f, 0.5f, 0.1f), 30.0f};
  const glm::vec3 ground(box.centre.x, 0.0f, box.centre.z);
  // In glm a positive yaw turns +X towards -Z, so this point is about (3.17, -2.25), inside the
  // box near its end. The mirrored one is about (3.17, 0.25), well clear of it. A mesh that turned
  // boxes the other way would swap the two answers.
  const glm::vec3 alongAxis = ground + nav_test::Yaw(30.0f) * glm::vec3(2.5f, 0.0f, 0.0f);
  const glm::vec3 mirrored = ground + nav_test::Yaw(-30.0f) * glm::vec3(2.5f, 0.0f, 0.0f);
  NavMesh builtIn(SquareFloor(10.0f, {box}));
  NavMesh runTime(SquareFloor(10.0f));
  runTime.AddBoxObstacle(box.centre, box.halfExtents, box.yawDegrees);
  runTime.Update();
  for (const NavMesh* mesh : {&builtIn, &runTime}) {
    EXPECT_FALSE(mesh->IsOnMesh(alongAxis));
    EXPECT_TRUE(mesh->IsOnMesh(mirrored));
  }
}

// A wall across a long floor touches more tiles than one tile-cache obstacle can cut; it must
// still cut all of them.
TEST(NavMeshObstacles, WallAcrossManyTilesCutsTheFloorInTwo) {
  NavBuildInput input;
  input.floors.push_back({glm::vec3(0.0f), glm::vec2(10.0f, 30.0f), 0.0f});
  NavMesh mesh(input);
  // Shows that the floor is connected before the wall goes in, so the incomplete path later is due
  // to the cut.
  ASSERT_TRUE(mesh.Plan(glm::vec3(-5.0f, 0.0f, 0.0f), glm::vec3(5.0f, 0.0f, 0.0f)).complete);
  // Half a length of 31 on a floor reaching 30 either way: the wall overhangs both ends and leaves
  // no way round.
  mesh.AddBoxObstacle(glm::vec3(0.0f, 1.0f, 0.0f), glm::vec3(0.25f, 1.0f, 31.0f), 0.0f);
  mesh.Update();
  // Probes every half metre along the wall, so a tile left uncut shows up with its z.
  for (float z = -29.5f; z <= 29.5f; z += 0.5f) {
    ASSERT_FALSE(mesh.IsOnMesh(glm::vec3(0.0f, 0.0f, z))) << "z " << z;
  }
  const eng::NavPath path = mesh.Plan(glm::vec3(-5.0f, 0.0f, 20.0f), glm::vec3(5.0f, 0.0f, 20.0f));
  EXPECT_FALSE(path.complete);
  ASSERT_FALSE(path.corners.empty());
  // An unreachable goal still gives a path, ending on the start's side near the wall. The face is
  // at x = -0.25; the end must keep half a radius from it but lie within 2 metres of the middle.
  EXPECT_LT(path.corners.back().x, -0.25f - 0.5f * kRadius);
  EXPECT_GT(path.corners.back().x, -2.0f);
}

TEST(NavMeshPaths, EndOffTheMeshLeadsToTheNearestPointOnIt) {
  NavMesh mesh(SquareFloor(10.0f));
  const glm::vec3 start(0.0f);
  // One end lies past the +X edge, one past the +Z edge and 3 metres up, and one above the floor
  // itself, so the search has to work sideways as well as downwards.
  for (const glm::vec3 end : {glm::vec3(25.0f, 0.0f, 3.0f), glm::vec3(-4.0f, 3.0f, 14.0f),
                              glm::vec3(2.0f, 0.7f, 1.0f)}) {
    SCOPED_TRACE(testing::Message() << end.x << ", " << end.y << ", " << end.z);
    const auto nearest = mesh.NearestPoint(end);
    ASSERT_TRUE(nearest.has_value());
    EXPECT_TRUE(mesh.IsOnMesh(*nearest));
    EXPECT_NEAR(nearest->y, 0.0f, 0.15f);
    const eng::NavPath path = mesh.Plan(start, end);
    ASSERT_FALSE(path.corners.empty());
    EXPECT_LT(glm::distance(path.corners.back(), *nearest), 1e-3f);
  }
  // The point beyond the +X edge lands on the edge kept an agent radius inside the floor.
  const glm::vec3 edge = *mesh.NearestPoint(glm::vec3(25.0f, 0.0f, 3.0f));
  EXPECT_NEAR(edge.z, 3.0f, 0.05f);
  // The ideal edge is 10 minus the radius. It may fall up to 0.25 further in, but hardly any
  // further out, since that would bring agents too close to the rim.
  EXPECT_GT(edge.x, 10.0f - kRadius - 0.25f);
  EXPECT_LE(edge.x, 10.0f - kRadius + 0.01f);
}

// Two floors side by side: joined when the step between them is climbable and the gap closed.
TEST(NavMeshPaths, ReachabilityAcrossFloorsFollowsGapAndClimb) {
  const struct {
    float gap;
    float step;
    bool reachable;
  } cases[] = {{0.0f, 0.0f, true}, {0.0f, 0.3f, true}, {0.0f, 1.0f, false}, {2.0f, 0.0f, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "gap " << c.gap << " step " << c.step);
    NavBuildInput input;
    input.floors.push_back({glm::vec3(-5.0f, 0.0f, 0.0f), glm::vec2(5.0f), 0.0f});
    // Shifting the centre by the gap puts the near edge at x = gap: with a gap of 2 this floor
    // runs from 2 to 12 while the first still ends at 0.
    input.floors.push_back({glm::vec3(5.0f + c.gap, c.step, 0.0f), glm::vec2(5.0f), 0.0f});
    NavMesh mesh(input);
    const glm::vec3 end(6.0f + c.gap, c.step, 1.0f);
    const eng::NavPath path = mesh.Plan(glm::vec3(-6.0f, 0.0f, -1.0f), end);
    ASSERT_FALSE(path.corners.empty());
    EXPECT_EQ(path.complete, c.reachable);
    if (c.reachable) {
      EXPECT_LT(GroundDistance(path.corners.back(), end), 0.01f);
      EXPECT_NEAR(path.corners.back().y, c.step, 0.15f);
    } else {
      // Stopped on the near floor, at its side closest to the goal.
      EXPECT_LT(path.corners.back().x, 0.0f);
      EXPECT_GT(path.corners.back().x, -1.0f);
    }
  }
}

TEST(NavMeshQueries, IsOnMeshKeepsAnAgentRadiusFromEdgesAndObstacles) {
  const NavBox box{glm::vec3(4.0f, 0.5f, 4.0f), glm::vec3(1.0f, 0.5f, 1.0f), 0.0f};
  NavMesh mesh(SquareFloor(10.0f, {box}));
  // The box covers x and z from 3 to 5, so half a radius past 5 is still off the mesh, while a
  // full radius plus 0.3 is on it. Height matters too: 0.3 above the floor still counts as on it,
  // 5 does not.
  const struct {
    glm::vec3 p;
    bool on;
  } cases[] = {
      {glm::vec3(0.0f), true},
      {glm::vec3(0.0f, 0.3f, 0.0f), true},
      {glm::vec3(0.0f, 5.0f, 0.0f), false},
      {glm::vec3(9.0f, 0.0f, 0.0f), true},
      {glm::vec3(10.0f - 0.5f * kRadius, 0.0f, 0.0f), false},
      {glm::vec3(11.0f, 0.0f, 0.0f), false},
      {glm::vec3(4.0f, 0.0f, 4.0f), false},
      {glm::vec3(5.0f + 0.5f * kRadius, 0.0f, 4.0f), false},
      {glm::vec3(5.0f + kRadius + 0.3f, 0.0f, 4.0f), true},
      {glm::vec3(kNaN, 0.0f, 0.0f), false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(mesh.IsOnMesh(c.p), c.on) << c.p.x << ", " << c.p.y << ", " << c.p.z;
  }
  // Non-finite points have to come back as no result, not as some arbitrary place on the mesh.
  EXPECT_FALSE(mesh.NearestPoint(glm::vec3(kNaN)).has_value());
  EXPECT_TRUE(mesh.FindPath(glm::vec3(0.0f), glm::vec3(kNaN)).empty());
}

TEST(NavMeshQueries, RaycastStopsAtTheWalkableEdge) {
  const NavBox box{glm::vec3(0.0f, 0.5f, 0.0f), glm::vec3(1.0f, 0.5f, 1.0f), 0.0f};
  NavMesh mesh(SquareFloor(10.0f, {box}));
  const auto hit = mesh.Raycast(glm::vec3(-6.0f, 0.0f, 0.0f), glm::vec3(6.0f, 0.0f, 0.0f));
  ASSERT_TRUE(hit.has_value());
  // The box's face is at x = -1 and the ray should stop about a radius before it; the two bounds
  // leave room on either side of that.
  EXPECT_LT(hit->x, -1.0f - 0.5f * kRadius);
  EXPECT_GT(hit->x, -1.0f - kRadius - 0.3f);
  // No value means that nothing was in the way: at z = 4 the line passes the box.
  EXPECT_FALSE(mesh.Raycast(glm::vec3(-6.0f, 0.0f, 4.0f), glm::vec3(6.0f, 0.0f, 4.0f)).has_value());
  const glm::vec3 outside(12.0f, 0.0f, 0.0f);
  // A ray starting off the mesh reports its own start as the hit, which keeps it distinct from a
  // clear line.
  EXPECT_EQ(mesh.Raycast(outside, glm::vec3(0.0f, 0.0f, 4.0f)), outside);
}

// The same input, and the same obstacle changes, give the very same paths.
TEST(NavMeshBuild, IsDeterministic) {
  NavBuildInput input = SquareFloor(12.0f);
  // Spreads six boxes from x = -8 to 7.5 on alternating sides, with sizes and yaws that differ, so
  // that the paths have to bend.
  for (int i = 0; i < 6; ++i) {
    input.obstacles.push_back({glm::vec3(-8.0f + 3.1f * i, 0.5f, (i % 2 ? 2.0f : -2.0f)),
                               glm::vec3(0.6f + 0.1f * i, 0.5f, 1.2f), 17.0f * i});
  }
  auto run = [&]() {
    NavMesh mesh(input);
    std::vector<std::vector<glm::vec3>> paths;
    // The first eight paths cross the mesh as built and the next eight cross it with the run-time
    // box cut in.
    for (int round = 0; round < 2; ++round) {
      for (int i = 0; i < 8; ++i) {
        const float t = static_cast<float>(i);
        paths.push_back(mesh.FindPath(glm::vec3(-10.0f, 0.0f, -9.0f + 2.3f * t),
                                      glm::vec3(10.0f, 0.0f, 9.0f - 2.1f * t)));
      }
      mesh.AddBoxObstacle(glm::vec3(1.0f, 0.5f, 0.0f), glm::vec3(2.0f, 0.5f, 0.4f), 63.0f);
      mesh.Update();
    }
    return paths;
  };
  // Each call builds its own mesh, so nothing carries over, and the corners must match exactly,
  // not just closely.
  EXPECT_EQ(run(), run());
}

}  // namespace
