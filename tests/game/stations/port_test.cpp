/*
 * Sends the shipped port's ship along its route and checks how its tuna reaches the player. A
 * voyage begins with GenerateShip and goes through PortIn, PortStay, PortOut and Disable as
 * MoveLength grows along the sampled route. At the pier the player must stay on the ship for the
 * interaction time, and a ship that is not free also needs an advert to succeed. After a voyage
 * the port's own timer sends the ship out again. Moving the player takes effect on the ship in the
 * next frame, so tests step once between leaving and coming back.
 */
#include "game/stations/port_controller.h"

#include <gtest/gtest.h>

#include "engine/ui/ui_elements.h"
#include "game/services/ad_manager.h"
#include "game/stations/ship.h"
#include "game/ui/indicators/ui_indicator.h"
#include "stations_fixture.h"

using namespace game;

namespace stations_test {
namespace {

// The shipped port at the origin: the route P0 -> P1 (the approach, 4 units out) -> P2
// (PortStay, at the pier) -> P3 -> P4.
class PortTest : public StationsWorld {
 protected:
  // The ship pointer is kept for the whole test: at the route's end the ship is switched off, and
  // the next voyage uses the same object.
  PortTest() {
    port = SpawnWith<PortController>("prefabs/stations/port.json", {0, 0, 0});
    port->Initialize();
    ship = port->UseShip();
  }
  // Route lengths are running totals from P0, so index 1 is the distance to the approach, index 2
  // to the pier and the last one to the end.
  float ApproachLength() const { return port->RoutePointLengths()[1]; }
  float StayLength() const { return port->RoutePointLengths()[2]; }
  float EndLength() const { return port->RoutePointLengths().back(); }
  // Sails at 60 Hz until the ship is `before` short of `length`.
  void SailUntilBefore(float length, float before) {
    // The length is looked at once per frame, so the ship may be up to a frame's travel past the
    // mark when this returns.
    FramesUntil([&] { return ship->MoveLength >= length - before; });
  }
  // The player standing on the ship's deck.
  PlayerController* BoardingPlayer() {
    // The player is moved to where the ship is at this moment, so call this when the ship lies at
    // the pier. No frame passes in here, and a count started after the call covers the whole wait.
    PlayerController* player = MakePlayer(port->transform().position() + glm::vec3(5, 0, -5));
    WalkTo(player, ship->transform().position());
    return player;
  }

  // What the ship's marker shows: its price tag and the hand-over gauge.
  bool MarkerFree() const {
    // Exactly one of the two tags has to be active. With no marker both this and MarkerAdvert are
    // false, so one is not the opposite of the other.
    UIIndicatorShip* m = ship->Indicator();
    return m && m->m_freeObject->activeSelf() && !m->m_adsObject->activeSelf();
  }
  bool MarkerAdvert() const {
    UIIndicatorShip* m = ship->Indicator();
    return m && m->m_adsObject->activeSelf() && !m->m_freeObject->activeSelf();
  }
  // The -1 for a missing marker or gauge keeps a check for an empty gauge from passing when there
  // is no gauge at all.
  float MarkerGauge() const {
    UIIndicatorShip* m = ship->Indicator();
    return m && !m->m_interactionGauge.empty() ? m->m_interactionGauge[0]->fillAmount : -1.0f;
  }

  PortController* port = nullptr;
  Ship* ship = nullptr;
};

TEST_F(PortTest, TheRouteIsSampledAlongItsBendsAndEndsOnEveryRoutePoint) {
  const auto& lengths = port->SampledLengths();
  const auto& points = port->SampledPoints();
  // There is one sample for the start and kSamplesPerBend + 1 for each of the four legs. With 9
  // per bend that would be 1 + 4 * 10 = 41 samples, and P1 would be sample 10.
  ASSERT_EQ(lengths.size(), 1 + 4 * (PortController::kSamplesPerBend + 1));
  for (size_t i = 1; i < lengths.size(); ++i) EXPECT_GE(lengths[i], lengths[i - 1]);
  const auto& routes = port->RoutePointLengths();
  ASSERT_EQ(routes.size(), 5u);
  for (size_t r = 1; r < 5; ++r) {
    const size_t last = r * (PortController::kSamplesPerBend + 1);
    EXPECT_FLOAT_EQ(lengths[last], routes[r]);
    EXPECT_NEAR(glm::distance(points[last], port->routes[r]->transform().position()), 0, 1e-4f);
  }
  // A length equal to the chord would mean that the bend was measured as a straight line.
  const float chord = glm::distance(port->routes[0]->transform().position(), port->routes[1]->transform().position());
  EXPECT_GT(routes[1], chord) << "the first bend is longer than the straight line";
  EXPECT_FALSE(ship->gameObject()->activeSelf()) << "no ship before the port opens";
  EXPECT_EQ(ship->ShipState(), ShipState::None);
  // Ten seconds without GenerateShip show that the port's timer does not start a voyage by itself
  // before the first one.
  Step(600);
  EXPECT_EQ(ship->ShipState(), ShipState::None);
}

TEST_F(PortTest, AFreeShipStopsAtThePierHandsTheTunaToThePlayerAndSailsOut) {
  port->GenerateShip(true);
  EXPECT_TRUE(ship->gameObject()->activeSelf());
  EXPECT_EQ(ship->ShipState(), ShipState::PortIn);
  ASSERT_NE(ship->Tuna(), nullptr);
  EXPECT_EQ(ship->StackCount(), 1);
  EXPECT_EQ(ship->LastTransform(), port->NPCTransform()) << "workers fetch from the pier";
  FramesUntil([&] { return ship->ShipState() == ShipState::PortStay; });
  ASSERT_EQ(ship->ShipState(), ShipState::PortStay);
  EXPECT_FLOAT_EQ(ship->MoveLength, StayLength());
  EXPECT_NEAR(glm::distance(ship->transform().position(), port->routes[2]->transform().position()), 0, 1e-3f);
  EXPECT_TRUE(port->ZoneShown());
  ASSERT_NE(ship->Indicator(), nullptr) << "a marker over the waiting ship";
  EXPECT_TRUE(ship->Indicator()->gameObject()->activeSelf());
  EXPECT_TRUE(MarkerFree());
  EXPECT_EQ(MarkerGauge(), 0);
  // Five seconds with nobody on board must not move the ship on.
  Step(300);
  EXPECT_EQ(ship->ShipState(), ShipState::PortStay) << "a ship waits at the pier until its tuna is taken";

  PlayerController* player = BoardingPlayer();
  // The tuna is remembered before the hand-over, because the ship's stack is empty afterwards.
  PickupObject* tuna = ship->Tuna();
  const int frames = FramesUntil([&] { return ship->ShipState() != ShipState::PortStay; });
  EXPECT_NEAR(frames * kDt, vm->ShipInteractionTime, 3 * kDt);
  EXPECT_EQ(ship->ShipState(), ShipState::PortOut);
  EXPECT_EQ(ship->StackCount(), 0);
  EXPECT_EQ(player->Stack()->Top(), tuna) << "the tuna goes onto the player's pile";
  EXPECT_EQ(tuna->PickupObjectState(), PickupObjectState::Fly);
  EXPECT_EQ(ship->Indicator(), nullptr) << "the marker goes back as the ship sails out";
}

TEST_F(PortTest, TheTunaIsHandedOverBeyondThePlayersCarryCapacity) {
  port->GenerateShip(true);
  FramesUntil([&] { return ship->ShipState() == ShipState::PortStay; });
  PlayerController* player = BoardingPlayer();
  // The pile is filled after boarding but before the next frame, so it is at its limit for the
  // whole wait. The cast is needed to ask for Max.
  auto* pile = dynamic_cast<PlayerStack*>(player->Stack());
  while (!pile->Max()) pile->AddStack(pool->CreatePickupObject(PickupObjectType::Fish01), true);
  const int full = pile->StackCount();
  FramesUntil([&] { return ship->ShipState() == ShipState::PortOut; });
  EXPECT_EQ(pile->StackCount(), full + 1);
}

TEST_F(PortTest, StandingAtTheShipTooShortlyAndLeavingResetsTheGauge) {
  port->GenerateShip(true);
  FramesUntil([&] { return ship->ShipState() == ShipState::PortStay; });
  PlayerController* player = BoardingPlayer();
  // Two visits of 0.75 would add up to 1.5 waits if the time were kept, and the ship would sail
  // during the second. Started over, the second visit needs the further 0.3 to reach 1.05.
  StepSeconds(0.75f * vm->ShipInteractionTime);
  EXPECT_NEAR(MarkerGauge(), 0.75f, 0.03f);
  WalkTo(player, {30, 0, -10});
  // The ship has to see one frame without the player, or it would take the two visits for one.
  Step();
  EXPECT_EQ(MarkerGauge(), 0);
  WalkTo(player, ship->transform().position());
  StepSeconds(0.75f * vm->ShipInteractionTime);
  EXPECT_EQ(ship->ShipState(), ShipState::PortStay) << "the wait started again";
  StepSeconds(0.3f * vm->ShipInteractionTime);
  EXPECT_EQ(ship->ShipState(), ShipState::PortOut);
}

// The route must not advance one route point per frame at most: a long frame that passes
// the approach and the pier has to stop the ship at the pier with its tuna, and one that
// passes the end of the route has to end the voyage so that ships keep coming.
TEST_F(PortTest, ALongFrameAcrossThePierStopsTheShipThere) {
  port->GenerateShip(true);
  // Stopping one unit short of P1 makes the long frame cross two route points, the approach and
  // the pier.
  SailUntilBefore(ApproachLength(), 1.0f);
  ASSERT_EQ(ship->ShipState(), ShipState::PortIn);
  // If two seconds of sailing did not reach the pier, the ship would still be in PortIn and the
  // test would say nothing about stopping there.
  ASSERT_LT(StayLength() - ship->MoveLength, vm->ShipSpeed * 2.0f) << "the frame reaches past the pier";
  scene.Step(2.0f);
  EXPECT_EQ(ship->ShipState(), ShipState::PortStay);
  EXPECT_FLOAT_EQ(ship->MoveLength, StayLength());
  EXPECT_NE(ship->Tuna(), nullptr);
  EXPECT_TRUE(port->ZoneShown());
}

TEST_F(PortTest, OneHugeFrameFromTheStartStillStopsAtThePier) {
  port->GenerateShip(true);
  // The travel left over at the pier has to be dropped, not carried into the way out.
  scene.Step(1000.0f);
  EXPECT_EQ(ship->ShipState(), ShipState::PortStay);
  EXPECT_FLOAT_EQ(ship->MoveLength, StayLength());
}

TEST_F(PortTest, TheRouteEndReturnsTheShipAndAfterThePauseANewShipComes) {
  AdManager::instance()->NoAds = true;  // adverts count as watched
  port->GenerateShip(true);
  FramesUntil([&] { return ship->ShipState() == ShipState::PortStay; });
  PlayerController* player = BoardingPlayer();
  FramesUntil([&] { return ship->ShipState() == ShipState::PortOut; });
  // The player leaves the ship's path, so the next ship's wait starts when he is moved back on
  // board.
  WalkTo(player, {-30, 0, -10});
  // Past the last point in one long frame, then again at 60 Hz for the next voyage.
  scene.Step(EndLength());
  // The frame above lasts as many seconds as the route has units, so it passes the end at any
  // speed of at least one unit per second.
  ASSERT_EQ(ship->ShipState(), ShipState::Disable);
  EXPECT_FALSE(ship->gameObject()->activeSelf());
  EXPECT_FALSE(port->ZoneShown());
  // The pause is read once the voyage is over and has to lie within the tunable range; the frames
  // counted below are measured against this value.
  const float pause = port->GenerateTime();
  EXPECT_GE(pause, vm->ShipGenerateTime.first);
  EXPECT_LE(pause, vm->ShipGenerateTime.second);
  const int frames = FramesUntil([&] { return ship->ShipState() != ShipState::Disable; }, 4000);
  EXPECT_NEAR(frames * kDt, pause, 2 * kDt);
  EXPECT_EQ(ship->ShipState(), ShipState::PortIn);
  EXPECT_TRUE(ship->gameObject()->activeSelf());
  EXPECT_FALSE(ship->Free()) << "ships made by the port's timer ask for an advert";
  ASSERT_NE(ship->Tuna(), nullptr);

  FramesUntil([&] { return ship->ShipState() == ShipState::PortStay; });
  EXPECT_TRUE(MarkerAdvert());
  WalkTo(player, ship->transform().position());
  FramesUntil([&] { return ship->ShipState() == ShipState::PortOut; });
  // One tuna came from the free ship and one from the advert.
  EXPECT_EQ(player->Stack()->StackCount(), 2) << "the advert was watched, the second tuna is the player's";
  FramesUntil([&] { return ship->ShipState() == ShipState::Disable; });
  EXPECT_EQ(ship->ShipState(), ShipState::Disable) << "the 60 Hz voyage ends too";
}

TEST_F(PortTest, AFailedAdvertLeavesTheTunaAndThePlayerMustStepOutAndInAgain) {
  port->GenerateShip(false);
  FramesUntil([&] { return ship->ShipState() == ShipState::PortStay; });
  PlayerController* player = BoardingPlayer();
  // No advert is loaded in this world, so the request fails at once.
  StepSeconds(vm->ShipInteractionTime + 0.5f);
  EXPECT_EQ(ship->ShipState(), ShipState::PortStay);
  EXPECT_NE(ship->Tuna(), nullptr);
  EXPECT_FALSE(ship->AdsRunning());
  // The player still stands on the deck, but the failure marks him as gone. That is what keeps the
  // wait from running again until he really leaves and returns.
  EXPECT_FALSE(ship->PlayerAtShip());
  EXPECT_EQ(ship->EnterTime(), 0);
  EXPECT_EQ(MarkerGauge(), 0) << "the gauge empties with the wait";
  EXPECT_TRUE(MarkerAdvert());
  StepSeconds(vm->ShipInteractionTime + 0.5f);
  EXPECT_EQ(ship->EnterTime(), 0) << "standing on does not retry";
  EXPECT_EQ(player->Stack()->StackCount(), 0);

  // From here on the same request succeeds, so the second visit differs from the first in the
  // advert's result.
  AdManager::instance()->NoAds = true;
  WalkTo(player, {30, 0, -10});
  Step();
  WalkTo(player, ship->transform().position());
  FramesUntil([&] { return ship->ShipState() == ShipState::PortOut; }, 600);
  EXPECT_EQ(ship->ShipState(), ShipState::PortOut);
  EXPECT_EQ(player->Stack()->StackCount(), 1);
}

}  // namespace
}  // namespace stations_test
