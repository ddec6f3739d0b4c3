/*
 * Checks who gets a counter seat and how long it takes. A character inside the trigger joins the
 * seat's list and the first one becomes the candidate in Enter; after standing still for
 * InteractionTime it is seated in Stay. The seated player gets up on a full push of the stick,
 * while a hired worker loses the seat to a player who waits beside it. Input and moved positions
 * reach the seat in the next frame, so tests feed them, step and then look at the state, the
 * listed characters and the gauge.
 */
#include "game/stations/worker_seat.h"

#include <gtest/gtest.h>

#include "engine/animation/animator.h"
#include "game/characters/animator_receiver.h"
#include "game/stations/counter_seat.h"
#include "game/ui/tweens/tween.h"
#include "stations_fixture.h"

using namespace game;

namespace stations_test {
namespace {

using State = ObjectInteractionStayState;

// A counter seat at the origin facing +z; the seat's trigger is 1.4 wide, so a character at
// x = 3 stands outside and at x = 0.5 inside.
class WorkerSeatTest : public StationsWorld {
 protected:
  WorkerSeatTest() { seat = SpawnWith<CounterSeat>("prefabs/stations/counter.json", {0, 0, 0}); }
  CounterSeat* seat = nullptr;
};

TEST_F(WorkerSeatTest, AnIdlePlayerSitsAfterTheInteractionTimeWithTheGaugeFilling) {
  PlayerController* player = MakePlayer({3, 0, 0});
  Step();
  EXPECT_EQ(seat->State(), State::Exit);
  // One frame inside the trigger is enough to become the candidate; the waiting starts from there.
  WalkTo(player, {0.4f, 0, 0});
  Step();
  ASSERT_EQ(seat->State(), State::Enter);
  EXPECT_EQ(seat->Worker(), player);
  EXPECT_TRUE(seat->MarkerPlaying());
  auto* pulse = seat->m_seatTween->GetComponent<Tween>();
  ASSERT_NE(pulse, nullptr) << "the marker's authored tween";
  EXPECT_TRUE(pulse->playing());
  float lastFill = 0;
  // The condition runs after every frame, so the gauge is followed all the way. It is read only
  // while shown, because the value of a hidden gauge does not matter here.
  const int frames = FramesUntil([&] {
    if (seat->Gauge().shown) {
      EXPECT_GE(seat->Gauge().fill, lastFill);
      lastFill = seat->Gauge().fill;
    }
    return seat->State() == State::Stay;
  });
  EXPECT_NEAR(frames * kDt, vm->InteractionTime, 2.5f * kDt);
  // The gauge is already hidden in the frame of sitting down, so the last value seen falls a
  // little short of 1.
  EXPECT_GT(lastFill, 0.9f);
  EXPECT_FALSE(seat->Gauge().shown) << "the gauge goes when the player sits";
  EXPECT_FALSE(seat->MarkerPlaying());
  EXPECT_FALSE(pulse->playing());
  EXPECT_EQ(seat->m_seatTween->transform().localScale(), glm::vec3(1.0f)) << "back at its start";
  EXPECT_EQ(player->CharacterState(), CharacterState::Counter);
  // The player waited at x = 0.4, so the seat itself has to move him to the worker point.
  EXPECT_NEAR(glm::distance(player->transform().position(), seat->WorkerTransform()->position()), 0, 1e-4f)
      << "the seated character stands at the worker point";
}

TEST_F(WorkerSeatTest, APlayerWalkingAcrossTheSeatNeverSitsDown) {
  PlayerController* player = MakePlayer({-3, 0, 0});
  HoldKey(eng::Key::Right);
  bool entered = false;
  FramesUntil([&] {
    // This remembers that the player was a candidate at some point. Without it the test would also
    // pass for a walk that missed the trigger.
    entered |= seat->State() == State::Enter;
    EXPECT_NE(seat->State(), State::Stay);
    EXPECT_FALSE(seat->Gauge().shown) << "walking does not count towards sitting down";
    return player->transform().position().x > 3;
  });
  EXPECT_TRUE(entered);
  Step();
  EXPECT_EQ(seat->State(), State::Exit);
  EXPECT_EQ(seat->Worker(), nullptr);
}

// The stick's deflection is at most 1 and InteractionOutMagnitude is 1: a full push is what
// stands the player up, a push short of it keeps him seated.
TEST_F(WorkerSeatTest, AFullPushOfTheStickStandsTheSeatedPlayerUpAndANudgeDoesNot) {
  PlayerController* player = MakePlayer({0.4f, 0, 0});
  FramesUntil([&] { return seat->State() == State::Stay; });
  ASSERT_EQ(seat->State(), State::Stay);

  // The push is held for half a second of frames, so a short delay before standing up would not
  // hide a wrong threshold.
  Touch(0.6f);
  Step(30);
  EXPECT_EQ(seat->State(), State::Stay) << "a push of 0.6 stays seated";
  EXPECT_EQ(player->CharacterState(), CharacterState::Counter);
  // The finger is lifted and a few frames pass, so the next touch begins afresh from the centre of
  // the stick.
  LiftFinger();
  Step(5);

  Touch(1.5f);  // dragged past the rim: the stick reads exactly its full deflection
  Step();
  EXPECT_NE(seat->State(), State::Stay) << "a full push by finger stands the player up";
  // Standing up must also release the character's own state, or the player would stay in the
  // counter pose.
  EXPECT_TRUE(IsFreeState(player->CharacterState()));
  LiftFinger();
  Step(5);
  FramesUntil([&] { return seat->State() == State::Stay; }, 120);
  ASSERT_EQ(seat->State(), State::Stay) << "standing still inside, the player sits again";

  // The keyboard's diagonal is normalised and reads a hair under 1.
  HoldKey(eng::Key::Right);
  // Both keys are down before the frame runs, so the seat sees the diagonal at once and not a full
  // push to one side first.
  HoldKey(eng::Key::Up);
  Step();
  EXPECT_NE(seat->State(), State::Stay) << "a full diagonal push stands the player up";
  FramesUntil([&] { return seat->State() == State::Exit; }, 120);
  EXPECT_EQ(seat->State(), State::Exit) << "and the player walks away";
}

// While the stick is off (a camera show) a finger still holding a full push stands still; the
// player may sit down meanwhile, but stands up only once the stick is back and the push counts.
TEST_F(WorkerSeatTest, APushHeldThroughACameraShowStandsThePlayerUpOnlyWhenTheStickIsBack) {
  PlayerController* player = MakePlayer({0.4f, 0, 0});
  Step();
  Touch(1.5f);
  // Touch only feeds the drag; this frame lets the stick read it before the stick is switched off.
  Step();
  stick->SetEnable(false);
  FramesUntil([&] { return seat->State() == State::Stay; }, 240);
  ASSERT_EQ(seat->State(), State::Stay) << "standing still during the show, the player sits";
  Step(30);
  EXPECT_EQ(seat->State(), State::Stay) << "the push held from before the show stood the player up during it";
  EXPECT_EQ(player->CharacterState(), CharacterState::Counter);
  stick->SetEnable(true);
  // No new touch event is fed, so it is the push still held that has to count again.
  Step();
  EXPECT_NE(seat->State(), State::Stay) << "back on, the held push stands the player up";
}

TEST_F(WorkerSeatTest, WhoeverStandsUpGoesToTheEndOfTheLineSoTheNextSits) {
  PlayerController* player = MakePlayer({0.3f, 0, 0});
  // The frame between the two puts the player on the list first, which decides who sits.
  Step();
  TestHiredWorker* worker = MakeWorker({-0.3f, 0, 0});
  Step();
  EXPECT_EQ(seat->ListedCount(), 2);
  FramesUntil([&] { return seat->State() == State::Stay; });
  ASSERT_EQ(seat->Worker(), player) << "the first to enter sits";

  Touch(1.0f);
  Step();
  // The finger is lifted after one frame so that the player stays inside. If he walked out, the
  // worker would be next simply for being alone.
  LiftFinger();
  EXPECT_EQ(seat->Worker(), worker) << "the one who stood up went to the end of the line";
  FramesUntil([&] { return seat->State() == State::Stay; });
  EXPECT_EQ(seat->Worker(), worker);
  EXPECT_EQ(worker->CharacterState(), CharacterState::Counter);
  EXPECT_EQ(worker->sentAway, 0);
}

TEST_F(WorkerSeatTest, ThePlayerWaitingIdleBesideAHiredWorkerTakesTheSeatOver) {
  TestHiredWorker* worker = MakeWorker({0.2f, 0, 0});
  FramesUntil([&] { return seat->State() == State::Stay; });
  ASSERT_EQ(seat->Worker(), worker);
  // The worker is lifted to 0.3 so that the check for height 0 proves that the seat put it back on
  // the ground.
  glm::vec3 lifted = worker->transform().localPosition();  // wherever the seat put it
  lifted.y = 0.3f;
  worker->transform().SetLocalPosition(lifted);
  PlayerController* player = MakePlayer({3, 0, 0.2f});
  WalkTo(player, {0.8f, 0, 0.2f});
  Step();
  // x = 0.8 is near the edge of the trigger, so the list is checked before the waiting is timed.
  ASSERT_EQ(seat->ListedCount(), 2);

  // After 0.6 of the wait, 0.4 is left. The few walking frames that follow should neither add to
  // it nor reset it, so the take-over comes about 0.4 later.
  StepSeconds(0.6f * vm->StealWorkerSeatTime);
  EXPECT_TRUE(seat->Gauge().shown);
  EXPECT_NEAR(seat->Gauge().fill, 0.6f, 0.05f);
  // A few steps inside the volume: the wait pauses but does not start over.
  HoldKey(eng::Key::Down);
  Step(3);
  ReleaseKey(eng::Key::Down);
  Step();
  EXPECT_EQ(seat->Worker(), worker);
  const int frames = FramesUntil([&] { return seat->Worker() != worker; });
  EXPECT_NEAR(frames * kDt, 0.4f * vm->StealWorkerSeatTime, 4 * kDt) << "the wait went on from where it was";
  // The displaced worker is told to move on once, not in every frame of the take-over.
  EXPECT_EQ(worker->sentAway, 1);
  EXPECT_EQ(worker->transform().position().y, 0) << "the displaced worker stands on the ground";
  EXPECT_EQ(worker->CharacterState(), CharacterState::Idle);
  EXPECT_EQ(seat->Worker(), player) << "the player is the candidate now";
  // Taking over makes the player the candidate; he is not seated in the same frame.
  EXPECT_EQ(seat->State(), State::Enter);
}

TEST_F(WorkerSeatTest, ReEnteringRestartsTheTakeOverWait) {
  TestHiredWorker* worker = MakeWorker({0.2f, 0, 0});
  FramesUntil([&] { return seat->State() == State::Stay; });
  PlayerController* player = MakePlayer({0.8f, 0, 0.2f});
  // Two waits of 0.8 would make 1.6 and bring the take-over if leaving kept the time. Started
  // over, the second one reaches 0.8, and the last 0.3 takes it to 1.1.
  StepSeconds(0.8f * vm->StealWorkerSeatTime);
  WalkTo(player, {3, 0, 0.2f});
  // The seat has to see a frame with the player outside, or he would count as having stayed.
  Step();
  EXPECT_FALSE(seat->Gauge().shown) << "leaving hides the gauge";
  WalkTo(player, {0.8f, 0, 0.2f});
  Step();
  StepSeconds(0.8f * vm->StealWorkerSeatTime);
  EXPECT_EQ(seat->Worker(), worker) << "the wait started over on re-entering";
  StepSeconds(0.3f * vm->StealWorkerSeatTime);
  EXPECT_EQ(seat->Worker(), player);
}

TEST_F(WorkerSeatTest, OnlyTheSeatedCharactersAnimationEventsReachTheSeatAndOnlyOnce) {
  PlayerController* player = MakePlayer({0.4f, 0, 0});
  auto* receiver = player->Animator()->gameObject()->GetComponent<AnimatorReceiver>();
  ASSERT_NE(receiver, nullptr);
  // A second round shows a listener that was left behind or added twice, as the receiver would
  // then hold more than one.
  for (int round = 0; round < 2; ++round) {
    FramesUntil([&] { return seat->State() == State::Stay; }, 120);
    ASSERT_EQ(seat->State(), State::Stay);
    EXPECT_EQ(receiver->Receiver.size(), 1u) << "round " << round;
    Touch(1.0f);
    Step();
    LiftFinger();
    EXPECT_TRUE(receiver->Receiver.empty()) << "standing up stops the events";
    // The player has not left the trigger, so after these frames with the stick released he waits
    // and sits down again for the next round.
    Step(3);
  }
}

TEST_F(WorkerSeatTest, ASeatedCharacterCarriedOutOfTheVolumeIsStoodUp) {
  TestHiredWorker* worker = MakeWorker({0.2f, 0, 0});
  FramesUntil([&] { return seat->State() == State::Stay; });
  // The worker is in the saved list while seated, which gives the empty list at the end its
  // meaning.
  ASSERT_EQ(ud->GetWorkerPositionList(CharacterType::Counter)->size(), 1u);
  // The position is set directly and the stick plays no part, so leaving the volume alone has to
  // end the sitting.
  worker->transform().SetLocalPosition({5, 0, 0});
  Step(2);
  EXPECT_EQ(seat->State(), State::Exit);
  EXPECT_EQ(worker->CharacterState(), CharacterState::Idle);
  EXPECT_TRUE(ud->GetWorkerPositionList(CharacterType::Counter)->empty())
      << "the saved seated worker goes with it";
}

}  // namespace
}  // namespace stations_test
