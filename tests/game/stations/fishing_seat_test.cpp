/*
 * Seats a player or a hired worker at the shipped fishing place, steps the world frame by frame
 * and watches the fish pile. A test waits for the seat to reach Stay and then takes its timing
 * from the pile's count, so catches show up as whole frames. The same catches are checked in the
 * saved count, the play statistics, the rod's parent and the doze that a full pile brings. Speed
 * and storage levels are statics of the seat class, shared by the tests, so they have to be set
 * before the casts they should affect.
 */
#include "game/stations/fishing_seat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "game/characters/animator_receiver.h"
#include "game/characters/body_part_controller.h"
#include "game/core/play_stats.h"
#include "game/data/data_manager.h"
#include "game/stations/fish_object_stack.h"
#include "game/stations/interaction.h"
#include "stations_fixture.h"

using namespace game;

namespace stations_test {
namespace {

using State = ObjectInteractionStayState;

// Takes items from a pile as a character carrying a pile would.
class TestCarrier : public eng::Component, public StackHolder {
 public:
  // The pile starts out null and the two Add methods use it unchecked, so a test has to assign it
  // before the first Pickup.
  Stack* CarriedStack() override { return pile.get(); }
  void AddPickupItem(PickupObject& item) override { pile->AddStack(&item, false); }
  void AddPickupItemForce(PickupObject& item) override { pile->AddStack(&item, false); }
  void SetCarryPose(bool) override {}
  bool IsPlayer() const override { return false; }
  bool IsServingWorker() const override { return false; }
  PickupObjectType ServingType() const override { return PickupObjectType::None; }
  eng::Transform* HeadTransform() override { return nullptr; }
  int32_t CarryLevel() const override { return 1; }
  eng::Ref<Stack> pile;
};

// The shipped fishing place at the origin (its seat faces the water along +z), fishing Fish01.
class FishingTest : public StationsWorld {
 protected:
  // The levels outlive a test because they are static. They are set before the place is spawned
  // and put back in the destructor, so a test that raises them does not change the pace or
  // capacity of the next one.
  FishingTest() {
    FishingSeat::FishingSpeedLv = 1;
    FishingSeat::FishingStorageLv = 1;
    place = SpawnWith<ObjectInteractionFishingPlace>("prefabs/stations/fishing_place.json", {0, 0, 0});
    seat = place->m_fishingSeat.get();
    // The cast gives null if the seat's stack is of another type, and the tests use the pile
    // without checking it.
    pile = dynamic_cast<FishObjectStack*>(seat->ObjectStack());
    seat->Initialize();
  }
  ~FishingTest() override {
    FishingSeat::FishingSpeedLv = 1;
    FishingSeat::FishingStorageLv = 1;
  }
  // A character made at this spot reaches Stay without having to walk, which keeps steering out of
  // the fishing tests.
  glm::vec3 SeatSpot() const { return seat->transform().position() + glm::vec3(0.3f, 0, 0); }
  float CoolTime() { return game::DataManager::instance()->GetFishData(PickupObjectType::Fish01).CoolTime; }
  // Seconds between the landings of the 1st..(n+1)th fish, counted from the pile's count.
  std::vector<float> CatchIntervals(int n) {
    // The first interval runs from the call itself, so it is a full cycle when the call directly
    // follows a landing. Any change of the count ends an interval, a removal too, so nothing may
    // take fish meanwhile. The limit of 20000 frames, about 333 s at 60 Hz, applies to each
    // interval; a pile that stops growing gives a shorter vector, which callers detect by its
    // size.
    std::vector<float> out;
    int last = pile->StackCount();
    int frames = 0;
    while (int(out.size()) < n && frames < 20000) {
      Step();
      ++frames;
      if (pile->StackCount() != last) {
        out.push_back(frames * kDt);
        frames = 0;
        last = pile->StackCount();
      }
    }
    return out;
  }

  ObjectInteractionFishingPlace* place = nullptr;
  FishingSeat* seat = nullptr;
  FishObjectStack* pile = nullptr;
};

// The shipped fishing animation: the cast runs 1.0 s to "FishGetStart", the pull 0.5 s to
// "FishGet", and the cast after a pull starts 0.3 s later; the waits between are the seat's.
constexpr float kAnimationTime = 1.0f + 0.5f + 0.3f;

// The player flag picks the character that is made and also halves the expected wait; the text is
// for failure messages.
struct CatchCase {
  const char* who;
  bool player;
  int speedLv;
};

class FishingPace : public FishingTest, public ::testing::WithParamInterface<CatchCase> {};

// One catch is thrown away and three are timed, so the saved count and the statistic both have to
// come to 4 at the end.
TEST_P(FishingPace, FishLandEveryCoolTimeOverTheSpeedHalvedForThePlayer) {
  const CatchCase c = GetParam();
  // Both levels are set before the fisher exists, so no cast starts at the old speed.
  FishingSeat::FishingSpeedLv = c.speedLv;
  FishingSeat::FishingStorageLv = 5;  // room for 12
  HumanController* fisher = c.player ? static_cast<HumanController*>(MakePlayer(SeatSpot()))
                                     : static_cast<HumanController*>(MakeWorker(SeatSpot()));
  // The statistic is a running total, so the test compares the difference and not the value.
  const int64_t caughtBefore = game::Stats().fishCaught;
  FramesUntil([&] { return seat->State() == State::Stay; });
  ASSERT_EQ(seat->State(), State::Stay);
  EXPECT_EQ(fisher->CharacterState(), CharacterState::Fishing);

  CatchIntervals(1);  // the first cast starts from the sit-down
  // This call starts on the very frame of the previous landing, so its first interval is already a
  // whole cycle.
  const std::vector<float> intervals = CatchIntervals(3);
  ASSERT_EQ(intervals.size(), 3u);
  const float factor = game::DataManager::instance()->GetWorkerAbility(WorkerUpgradeType::FishingSpeedUp, c.speedLv);
  // With an assumed cool time of 6 s and a factor of 1.5, a hired fisher would wait 6 / 1.5 = 4 s
  // and the player 2 s.
  const float wait = CoolTime() / factor / (c.player ? 2.0f : 1.0f);
  // The animation takes the same 1.8 s at any speed level, so it is subtracted before the wait is
  // compared. Landings are seen in whole frames, hence the margin of three.
  for (float interval : intervals) EXPECT_NEAR(interval - kAnimationTime, wait, 3 * kDt) << c.who;
  EXPECT_EQ(ud->GetFishingObjectCount(seat->No()), 4) << "every catch is saved";
  EXPECT_EQ(game::Stats().fishCaught - caughtBefore, 4);
  EXPECT_EQ(pile->Top()->PickupObjectType(), PickupObjectType::Fish01);
  EXPECT_EQ(Vibrations() > 0, c.player) << "only the player feels the catch";
}

// Test names are built from the player flag and the level, giving Player1, Hired1 and Hired3. They
// must be unique, so another case with the same pair would need a different name scheme.
INSTANTIATE_TEST_SUITE_P(Fishers, FishingPace,
                         ::testing::Values(CatchCase{"player", true, 1}, CatchCase{"hired", false, 1},
                                           CatchCase{"hired at speed 3", false, 3}),
                         [](const auto& p) { return std::string(p.param.player ? "Player" : "Hired") +
                                                       std::to_string(p.param.speedLv); });

// A cast's wait counts from the moment it began and the pull starts the moment the wait ran
// out, both part-way through a frame: catch after catch comes every cycle on average at any
// frame length, with the animation driving the casts or without it.
TEST_F(FishingTest, CatchesComeEveryCycleOnAverageAtAnyFrameLength) {
  const struct Case {
    const char* who;
    bool player, animated;
    int speedLv;  // 4: a wait of 1.43 s, no whole number of frames at any step below
  } cases[] = {{"a hired fisher", false, true, 4},
               {"the player", true, true, 1},
               {"a hired fisher without an animation", false, false, 4}};
  FishingSeat::FishingStorageLv = 5;
  eng::GameObject* carrierObject = scene.CreateObject("Carrier");
  auto* carrier = carrierObject->AddComponent<TestCarrier>();
  carrier->pile = carrierObject->AddComponent<Stack>();
  for (const Case& c : cases) {
    FishingSeat::FishingSpeedLv = c.speedLv;
    const float factor = game::DataManager::instance()->GetWorkerAbility(WorkerUpgradeType::FishingSpeedUp, c.speedLv);
    // At level 4 a hired fisher's cycle is 1.43 + 1.8 = 3.23 s with the animation and 1.43 s
    // without it.
    const float cycle = CoolTime() / factor / (c.player ? 2.0f : 1.0f) + (c.animated ? kAnimationTime : 0.0f);
    for (float step : {1.0f / 30.0f, 1.0f / 60.0f, 1.0f / 144.0f}) {
      SCOPED_TRACE(testing::Message() << c.who << " at 1/" << std::lround(1 / step) << " s");
      // The step is set before the fisher is made, so sitting down and fishing run at the same
      // frame length.
      frameStep = step;
      HumanController* fisher = c.player ? static_cast<HumanController*>(MakePlayer(SeatSpot()))
                                         : static_cast<HumanController*>(MakeWorker(SeatSpot()));
      // The receiver goes before the first frame, so no animation event can drive a cast and the
      // wait alone makes up the cycle.
      if (!c.animated) scene.Destroy(fisher->gameObject()->GetComponentInChildren<AnimatorReceiver>());
      FramesUntil([&] { return seat->State() == State::Stay; });
      ASSERT_EQ(seat->State(), State::Stay);
      std::vector<double> landed;
      int last = pile->StackCount();
      for (int f = 0, frames = int(std::lround(40.0f / step)); f < frames; ++f) {
        Step();
        if (pile->StackCount() > last) landed.push_back(scene.time().time);
        // Taken away at once, so the pile never fills.
        while (pile->StackCount() > 0) pile->Pickup(pile->Top(), *carrier);
        // The pile has just been emptied, so this is 0 and the next landing counts as a rise
        // again.
        last = pile->StackCount();
      }
      // Eight landings leave six intervals from the second to the last. Each landing is noted less
      // than a frame late, so the span is off by less than one frame and the mean by less than a
      // sixth of one, inside the quarter allowed below.
      ASSERT_GE(landed.size(), 8u);
      // From the second catch on: the first counts from the sit-down.
      const double mean = (landed.back() - landed[1]) / double(landed.size() - 2);
      // A frame lost or gained per catch would put the mean a whole frame off.
      EXPECT_NEAR(mean, cycle, step / 4);
      // The seat needs a frame to notice that its fisher is gone. Without it the next round would
      // find the old Stay and start measuring before its own fisher sat down.
      scene.Destroy(fisher->gameObject());
      Step();
      ASSERT_NE(seat->State(), State::Stay);
    }
  }
}

TEST_F(FishingTest, TheCaughtFishFliesFromTheWaterOntoThePile) {
  MakePlayer(SeatSpot());
  FramesUntil([&] { return pile->StackCount() == 1; });
  ASSERT_EQ(pile->StackCount(), 1);
  PickupObject* fish = pile->Top();
  // The offset is turned back by the seat's rotation because the border positions are compared in
  // the seat's own axes.
  const glm::vec3 local = glm::inverse(seat->transform().rotation()) * (fish->transform().position() - seat->transform().position());
  EXPECT_GE(local.z, seat->borderPosition01.z - 1e-3f);
  EXPECT_LE(local.z, seat->borderPosition02.z + 1e-3f);
  EXPECT_NEAR(local.y, seat->borderPosition01.y, 1e-3f) << "it starts at the bobber, on the water";
  EXPECT_EQ(fish->PickupObjectState(), PickupObjectState::Fly);
  // Idle marks the end of the flight; as the first fish it must then hang on slot 0.
  FramesUntil([&] { return fish->PickupObjectState() == PickupObjectState::Idle; });
  EXPECT_EQ(fish->transform().parent(), pile->SlotAt(0));
}

TEST_F(FishingTest, AFullPileMakesTheFisherDozeAndTakingOneFishWakesHimTheNextFrame) {
  TestHiredWorker* fisher = MakeWorker(SeatSpot());
  const int capacity = int(FishingSeat::Capacity());
  // Every fish of the pile has to be caught in turn, so the limit is raised to 60000 frames, 1000
  // s at 60 Hz.
  FramesUntil([&] { return pile->StackCount() == capacity; }, 60000);
  ASSERT_EQ(pile->StackCount(), capacity);
  EXPECT_TRUE(seat->Dozing()) << "he dozes at once after the landing catch";
  EXPECT_EQ(fisher->CharacterState(), CharacterState::Daze);
  EXPECT_TRUE(seat->SleepEffectShown());
  EXPECT_EQ(seat->Rod()->transform().parent(), &seat->m_fishingRodParent->transform()) << "the rod is put back at rest";
  // The doze and its effect are expected in the landing frame itself, while the thought bubble is
  // given one more frame.
  Step();
  EXPECT_TRUE(seat->ThinkShown()) << "a hired fisher shows the full pile";
  Step(120);
  EXPECT_EQ(pile->StackCount(), capacity);

  eng::GameObject* carrierObject = scene.CreateObject("Carrier");
  auto* carrier = carrierObject->AddComponent<TestCarrier>();
  carrier->pile = carrierObject->AddComponent<Stack>();
  // No frame runs between this and the next check, so the pickup itself has to save the new count.
  pile->Pickup(pile->Top(), *carrier);
  EXPECT_EQ(ud->GetFishingObjectCount(seat->No()), capacity - 1) << "taking a fish is saved";
  Step();
  EXPECT_FALSE(seat->Dozing());
  EXPECT_EQ(fisher->CharacterState(), CharacterState::Fishing);
  EXPECT_FALSE(seat->SleepEffectShown());
  EXPECT_FALSE(seat->ThinkShown());
  EXPECT_EQ(seat->Rod()->transform().parent(), fisher->BodyPartController()->GetBodyPart(BodyPart::RightWrist));
}

TEST_F(FishingTest, ThePlayerDozingAtAFullPileShowsNoThoughtBubble) {
  FishingSeat::FishingStorageLv = 1;
  MakePlayer(SeatSpot());
  FramesUntil([&] { return seat->Dozing(); }, 60000);
  ASSERT_TRUE(seat->Dozing());
  // Ten frames are ample for a bubble to appear, as a hired fisher's is up after one.
  Step(10);
  EXPECT_FALSE(seat->ThinkShown());
}

TEST_F(FishingTest, TheRodGoesToTheRightHandAndBackAndALostRodIsMadeAgain) {
  PlayerController* player = MakePlayer(SeatSpot());
  eng::GameObject* rest = seat->m_fishingRodParent.get();
  EXPECT_EQ(seat->Rod()->transform().parent(), &rest->transform());
  // The pose is noted before anyone sits, so the replacement rod can be compared with the first
  // one's place at rest.
  const glm::vec3 restPose = seat->Rod()->transform().localPosition();
  FramesUntil([&] { return seat->State() == State::Stay; });
  EXPECT_EQ(seat->Rod()->transform().parent(), player->BodyPartController()->GetBodyPart(BodyPart::RightWrist));
  EXPECT_EQ(player->EquipList().size(), 1u);

  // A character taken back by its pool destroys what it holds.
  player->Initialize();
  Step();
  EXPECT_EQ(seat->Rod(), nullptr);
  // One frame of a full push stands the player up, and that is the moment the seat replaces the
  // lost rod.
  HoldKey(eng::Key::Left);
  Step();
  ReleaseKey(eng::Key::Left);
  ASSERT_NE(seat->State(), State::Stay);
  ASSERT_NE(seat->Rod(), nullptr) << "standing up puts a new rod at rest";
  EXPECT_EQ(seat->Rod()->transform().parent(), &rest->transform());
  EXPECT_EQ(seat->Rod()->transform().localPosition(), restPose);
}

TEST_F(FishingTest, ReloadingRestoresThePileFromTheSavedCountOfThePlacesKind) {
  // The catches are written straight to the save, so the second place can fill its pile only from
  // the stored count.
  for (int i = 0; i < 3; ++i) ud->AddFishingObject(seat->No());
  auto* other = SpawnWith<ObjectInteractionFishingPlace>("prefabs/stations/fishing_place.json", {10, 0, 0});
  FishingSeat* reloaded = other->m_fishingSeat.get();
  reloaded->Initialize();
  // If the second call added the saved fish again, the pile would hold 6 and not 3.
  reloaded->Initialize();
  ASSERT_EQ(reloaded->StackCount(), 3) << "a second Initialize adds nothing twice";
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(reloaded->ObjectStack()->ItemAt(i)->PickupObjectType(), PickupObjectType::Fish01);
}

}  // namespace
}  // namespace stations_test
