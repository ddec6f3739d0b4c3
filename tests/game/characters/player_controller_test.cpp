/*
 * Drives the player through touches on the on-screen stick and measures how he walks, turns, stops
 * and gives way to camera shows. Press and Release move the finger, Step advances the scene at
 * sixty frames a second, and the checks compare the body's position and facing with the push.
 * Player, stick and camera last through a whole test, so every loop lifts the finger before its
 * next row. In the later tests the stick is switched off and on around a show, and the order of
 * press, switch and drag is what is being tried.
 */
#include "game/characters/player/player_controller.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/collider.h"
#include "game/characters/characters_fixture.h"
#include "game/core/camera_follow.h"

using namespace game;

namespace characters_test {
namespace {

// Drops the height, so that positions are compared on the ground plane only.
glm::vec3 Flat(glm::vec3 v) { return glm::vec3(v.x, 0, v.z); }

TEST_F(CharacterWorld, TheStickTurnsThePlayerAndWalksHimAtItsPush) {
  struct Case {
    const char* name;
    glm::vec2 stick;  // x right, y up the screen
    float push;
    glm::vec3 way;  // expected world direction
    float speed;    // expected units per second
  };
  // About 0.707, the length of each part of a diagonal direction of length one.
  const float d = std::sqrt(0.5f);
  const Case cases[] = {
      {"up faces +Z", {0, 1}, 1, {0, 0, 1}, 5},
      {"right faces +X", {1, 0}, 1, {1, 0, 0}, 5},
      {"down faces -Z", {0, -1}, 1, {0, 0, -1}, 5},
      {"left faces -X", {-1, 0}, 1, {-1, 0, 0}, 5},
      {"up and right", {1, 1}, 1, {d, 0, d}, 5},
      {"down and left", {-1, -1}, 1, {-d, 0, -d}, 5},
      {"half a push walks at half speed", {1, 0}, 0.5f, {1, 0, 0}, 2.5f},
      {"past the rim is a full push", {0, 1}, 3, {0, 0, 1}, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    body().SetPosition(glm::vec3(0));
    // Every row starts out facing +Z, so a turn left over from the row before cannot help it pass.
    body().SetRotation(glm::quat(1, 0, 0, 0));
    Press(c.stick, c.push);
    const glm::vec3 start = body().position();
    // Sixty frames make one second, so the distance covered equals the speed. The tight tolerance
    // leaves no room for a gradual turn or start.
    Step(60);
    const glm::vec3 moved = body().position() - start;
    EXPECT_NEAR(glm::length(moved), c.speed, 1e-3f);
    EXPECT_NEAR(glm::distance(glm::normalize(moved), c.way), 0, 1e-4f);
    EXPECT_NEAR(glm::distance(body().forward(), c.way), 0, 1e-4f);
    EXPECT_EQ(player->CharacterState(), CharacterState::Move);
    // The direction is made length one and scaled by the push, capped at 1: half a push right
    // gives (0.5, 0), and a push of 3 upwards gives (0, 1).
    EXPECT_NEAR(glm::distance(player->lookDirection, glm::normalize(c.stick) * std::min(c.push, 1.0f)), 0, 1e-4f);
    Release();
    Step();
  }
}

TEST_F(CharacterWorld, TheSpeedUpgradeScalesTheWalk) {
  PlayerController::PlayerSpeedLv = 3;  // 1.3 in the shipped table
  Press({0, 1}, 1);
  const glm::vec3 start = body().position();
  Step(60);
  EXPECT_NEAR(glm::distance(body().position(), start), 5 * 1.3f, 1e-3f);
}

TEST_F(CharacterWorld, ReleasingTheStickStopsAndIdlesInTheSameFrame) {
  Press({1, 0}, 1);
  Step(3);
  EXPECT_EQ(player->CharacterState(), CharacterState::Move);
  EXPECT_EQ(animator()->currentStateKey(), int(CharacterState::Move));
  Release();
  // Taken after the release but before the step, so the equality below proves that the frame of
  // the release adds no movement.
  const glm::vec3 at = body().position();
  Step();
  EXPECT_EQ(player->CharacterState(), CharacterState::Idle);
  EXPECT_EQ(body().position(), at);
  EXPECT_EQ(animator()->currentStateKey(), int(CharacterState::Idle));
  EXPECT_NEAR(body().forward().x, 1, 1e-4f) << "keeps facing the last way";
}

TEST_F(CharacterWorld, APushBelowTheTurningThresholdStillCreepsWithoutTurning) {
  // The dead zone is taken away so that it cannot swallow a push as small as 0.005.
  stick->deadZone = 0;
  body().SetRotation(eng::EulerToQuat(glm::vec3(0, 90, 0)));  // facing +X
  Press({0, 1}, 0.005f);
  const glm::vec3 start = body().position();
  Step(60);
  const glm::vec3 moved = body().position() - start;
  EXPECT_NEAR(body().forward().x, 1, 1e-4f) << "no turn towards +Z";
  // One second at 5 units times 0.005 gives 0.025 units, along +X where he faces and not +Z where
  // the stick points.
  EXPECT_NEAR(moved.x, 5 * 0.005f, 1e-4f) << "creeps along its own forward";
  EXPECT_NEAR(moved.z, 0, 1e-5f);
}

TEST_F(CharacterWorld, WorkingAtASeatTheStickMovesNothing) {
  for (CharacterState work : {CharacterState::Fishing, CharacterState::Cook, CharacterState::Counter}) {
    SCOPED_TRACE(int(work));
    player->SetState(work);
    const glm::quat facing = body().rotation();
    const glm::vec3 at = body().position();
    Press({1, 0}, 1);
    Step(30);
    EXPECT_EQ(body().position(), at);
    EXPECT_EQ(body().rotation(), facing);
    EXPECT_EQ(player->CharacterState(), work) << "the seat decides when he leaves";
    Release();
    Step();
    EXPECT_EQ(player->CharacterState(), work);
    // Nothing above ends the work, so the test frees him itself before the next row.
    player->SetState(CharacterState::Idle);
  }
}

TEST_F(CharacterWorld, ThePlayerSlidesAlongWallsAndStaysOnTheGround) {
  eng::GameObject* wall = scene.CreateObject("Wall");
  wall->transform().SetLocalPosition(glm::vec3(0, 1, 2));
  wall->AddComponent<eng::Collider>()->size = glm::vec3(10, 2, 0.5f);
  body().SetPosition(glm::vec3(0, 0.4f, 0));
  Press({0, 1}, 1);
  EXPECT_EQ(body().position().y, 0) << "put back on the ground plane";
  Step(120);
  // The wall's near face is at 2 - 0.25 = 1.75, and the player's radius of 0.35 stops his centre
  // at 1.4. Two seconds of walking would otherwise carry him 10 units.
  EXPECT_LT(body().position().z, 2 - 0.25f - 0.35f + 1e-3f) << "stopped by the wall";
  EXPECT_GT(body().position().z, 1.0f);
}

TEST_F(CharacterWorld, InitializeTakesTheStickAndTheCamera) {
  // Switched off first, so that finding it on again can only be the work of Initialize.
  stick->SetEnable(false);
  player->Initialize();
  EXPECT_TRUE(stick->Enable());
  EXPECT_EQ(player->joystick.get(), stick);
  CameraFollow* cam = CameraFollow::instance();
  EXPECT_EQ(cam->Target(), &body());
  EXPECT_EQ(cam->cameraState, CameraState::Lock);
  Press({0, 1}, 1);
  Step(30);
  // With heights dropped, the camera must stand off from the player by its direction, made length
  // one, times its distance, even after half a second of walking.
  EXPECT_LT(glm::distance(Flat(cam->transform().position()) - Flat(body().position()),
                          Flat(glm::normalize(cam->direction) * cam->distance)),
            1e-3f)
      << "the camera keeps its offset from the walking player";
}

TEST_F(CharacterWorld, WithoutAStickThePlayerStandsStill) {
  player->joystick = nullptr;
  Touch(eng::TouchPhase::Began, kStickCentre);
  Step(30);
  EXPECT_EQ(body().position(), glm::vec3(0));
  EXPECT_EQ(player->CharacterState(), CharacterState::Idle);
}

}  // namespace
}  // namespace characters_test

namespace characters_test {
namespace {

// A camera show turns the stick off for a moment; a finger that stays on the screen through
// it steers again the moment the stick is back, without lifting and pressing anew.
TEST_F(CharacterWorld, AFingerHeldThroughACameraShowSteersAgainWhenTheStickIsBack) {
  struct Case {
    const char* name;
    bool downBeforeTheShow;
  };
  for (const Case c : {Case{"pressed before the show", true}, Case{"pressed during the show", false}}) {
    SCOPED_TRACE(c.name);
    body().SetPosition(glm::vec3(0));
    if (c.downBeforeTheShow) Press({1, 0}, 1);
    stick->SetEnable(false);
    if (!c.downBeforeTheShow) Press({1, 0}, 1);
    Step(30);
    const glm::vec3 during = body().position();
    EXPECT_EQ(player->CharacterState(), CharacterState::Idle) << "no walking while the show runs";
    stick->SetEnable(true);
    // The finger is reported again at the same full push to the right. The next test covers the
    // harder case, with no event after the stick is back.
    Touch(eng::TouchPhase::Moved, kStickCentre + glm::vec2(stick->radius, 0));
    Step(60);
    // One frame of walking is 5 / 60, about 0.083 units, so the tolerance forgives one lost frame
    // but not two.
    EXPECT_NEAR(glm::distance(body().position(), during), 5.0f, 0.1f) << "a second of full push once it is back";
    EXPECT_GT(body().position().x - during.x, 4.9f);
    Release();
    Step();
  }
}

// The camera flies off to a station and back with the stick off, as when a newcomer is shown;
// the finger drags while it flies and then holds still. Once the camera is back the player
// walks where the finger points from its first frames, with no further move of the finger.
TEST_F(CharacterWorld, ADragMadeDuringACameraShowSteersAsSoonAsTheShowEnds) {
  struct Case {
    const char* name;
    bool downBeforeTheShow;   // pressed pushing right before the show, else pressed during it
    glm::vec2 dragDuring;     // where the finger goes during the show, in full pushes off its landing
    glm::vec3 way;            // the walk after the show; zero for standing still
  };
  const Case cases[] = {
      {"pressed during the show, dragged right", false, {1, 0}, {1, 0, 0}},
      {"pressed during the show, dragged down and left", false, {-1, -1}, {-std::sqrt(0.5f), 0, -std::sqrt(0.5f)}},
      {"pressed before pushing right, dragged up", true, {0, 1}, {0, 0, 1}},
      {"pressed before pushing right, held still", true, {1, 0}, {1, 0, 0}},
      {"pressed during the show and never moved", false, {0, 0}, {0, 0, 0}},
  };
  CameraFollow* cam = CameraFollow::instance();
  eng::GameObject* station = scene.CreateObject("Station");
  station->transform().SetLocalPosition({12, 0, 12});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    body().SetPosition(glm::vec3(0));
    body().SetRotation(glm::quat(1, 0, 0, 0));
    cam->FollowStart(&body(), true, nullptr);
    if (c.downBeforeTheShow) Press({1, 0}, 1);
    // Taken after the press, so that any step made while pressing does not count as walking during
    // the show.
    const glm::vec3 start = body().position();
    bool over = false;
    stick->SetEnable(false);
    // The callbacks are nested: reaching the station starts the flight back, and only the end of
    // that flight turns the stick on and ends the wait below.
    cam->FollowStart(&station->transform(), false, [&] {
      cam->FollowStart(&body(), false, [&] {
        stick->SetEnable(true);
        over = true;
      });
    });
    // One frame passes with the stick off, so that a press made during the show really lands on a
    // disabled stick.
    Step();
    if (!c.downBeforeTheShow) {
      Touch(eng::TouchPhase::Began, kStickCentre);
      Step();
    }
    // The drag is measured in stick radii from the centre. For (-1, -1) the finger lies about 1.41
    // radii out, which still counts as one full push.
    Touch(eng::TouchPhase::Moved, kStickCentre + c.dragDuring * stick->radius);
    for (int i = 0; i < 600 && !over; ++i) Step();
    ASSERT_TRUE(over) << "the camera came back";
    EXPECT_EQ(body().position(), start) << "no walking while the show runs";
    // The stick also comes back by itself after the safety time, and a row that got it that way
    // would say nothing about the show.
    EXPECT_LT(stick->falseTime, Joystick::kSafetyTime) << "the show gave the stick back, not the safety timer";
    Step(6);
    const glm::vec3 moved = body().position() - start;
    // A walk of zero length has no direction to normalize, so the row that stands still is checked
    // apart.
    if (c.way == glm::vec3(0)) {
      EXPECT_EQ(moved, glm::vec3(0));
    } else {
      // Six frames at full speed make 0.5 units; a single frame lost at the start would leave
      // about 0.417 and fail.
      EXPECT_NEAR(glm::length(moved), 5 * 6 / 60.0f, 1e-3f) << "a full push from the first frame";
      EXPECT_NEAR(glm::distance(glm::normalize(moved), c.way), 0, 1e-3f);
    }
    Release();
    Step();
  }
}

TEST_F(CharacterWorld, AFingerLiftedDuringACameraShowLeavesNothingHeld) {
  Press({0, 1}, 1);
  stick->SetEnable(false);
  // The finger lifts while the stick is off, and the stick still has to notice, or he would walk
  // off once it is back.
  Release();
  Step(5);
  stick->SetEnable(true);
  const glm::vec3 before = body().position();
  Step(30);
  EXPECT_EQ(body().position(), before);
  EXPECT_FALSE(stick->touchDown);
}

}  // namespace
}  // namespace characters_test
