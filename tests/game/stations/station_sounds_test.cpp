// The stations' sounds reach the sound service only while the saved Sound option is on,
// with the start offsets their templates give. The capturing service stays unmuted, so the
// game's own check of the option is what is tested.
#include <gtest/gtest.h>

#include "game/stations/counter_seat.h"
#include "game/stations/fish_object_stack.h"
#include "game/stations/fishing_seat.h"
#include "game/stations/interaction.h"
#include "stations_fixture.h"

using namespace game;

namespace stations_test {
namespace {

class Payer : public eng::Component, public CounterPayer {
 public:
  int32_t PayMoney() const override { return 50; }
  void LeaveCounter() override { ++left; }
  int left = 0;
};

class StationSounds : public StationsWorld, public ::testing::WithParamInterface<bool> {
 protected:
  eng::CapturingSoundService& Heard() {
    eng::CapturingSoundService& heard = env.capturedSound();
    heard.SetMuted(false);
    return heard;
  }
  // Seats `who` on `seat` by walking it onto the seat's spot.
  void Sit(WorkerSeat* seat, HumanController* who) {
    WalkTo(who, seat->transform().position() + glm::vec3(0.3f, 0, 0));
    FramesUntil([&] { return seat->State() == ObjectInteractionStayState::Stay; });
    ASSERT_EQ(seat->State(), ObjectInteractionStayState::Stay);
  }
};

TEST_P(StationSounds, ACatchPlaysItsSoundOnlyWithTheOption) {
  const bool on = GetParam();
  ud->SetSound(on);
  auto* place = SpawnWith<ObjectInteractionFishingPlace>("prefabs/stations/fishing_place.json", {0, 0, 0});
  FishingSeat* seat = place->m_fishingSeat.get();
  seat->Initialize();
  Sit(seat, MakeWorker({3, 0, 0}));
  Heard().Clear();
  FramesUntil([&] { return seat->ObjectStack()->StackCount() == 1; }, 60 * 60);
  ASSERT_EQ(seat->ObjectStack()->StackCount(), 1);
  EXPECT_EQ(Heard().Count("FishCatch"), on ? 1 : 0);
}

TEST_P(StationSounds, ThePaymentRingsTheRegisterFromItsOffsetOnlyWithTheOption) {
  const bool on = GetParam();
  ud->SetSound(on);
  auto* seat = SpawnWith<CounterSeat>("prefabs/stations/counter.json", {0, 0, 0});
  seat->Initialize();
  Sit(seat, MakePlayer({3, 0, 0}));
  eng::GameObject* go = scene.CreateObject("Customer");
  go->transform().SetLocalPosition({0, 0, 2});
  auto* payer = go->AddComponent<Payer>();
  ud->AddWaitCounterCustomer(payer->PayMoney());
  Heard().Clear();
  seat->RegistPayHuman(payer);
  FramesUntil([&] { return payer->left > 0; });
  ASSERT_EQ(payer->left, 1);
  ASSERT_EQ(Heard().played.size(), on ? 1u : 0u);
  if (on) {
    EXPECT_EQ(Heard().played[0].clip, "Cash");
    EXPECT_FLOAT_EQ(Heard().played[0].startOffset, 0.1f) << "the counter's authored offset";
  }
}

INSTANTIATE_TEST_SUITE_P(SoundOnOff, StationSounds, ::testing::Bool());

}  // namespace
}  // namespace stations_test
