// What the player sees when the stations ask for help or finish work: each cause raises its
// effect or marker once, however long it lasts, and the effect goes when the cause ends.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "../stations/stations_fixture.h"
#include "engine/ui/ui_elements.h"
#include "game/items/chair_dish_object_stack.h"
#include "game/items/object_stack.h"
#include "game/items/stack_holder.h"
#include "game/stations/chef_seat.h"
#include "game/stations/counter_seat.h"
#include "game/stations/fishing_seat.h"
#include "game/stations/interaction.h"
#include "game/ui/effects/effect.h"
#include "game/ui/hud/ui_in_game.h"
#include "game/ui/indicators/ui_follow.h"
#include "game/ui/indicators/ui_indicator_controller.h"

using namespace game;

namespace stations_test {
namespace {

using State = ObjectInteractionStayState;

// Takes items from a pile as a character carrying a pile would.
class Carrier : public eng::Component, public StackHolder {
 public:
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

// A customer at the counter with a bill, who notes being let go.
class Payer : public HumanController, public CounterPayer {
 public:
  int32_t PayMoney() const override { return 20; }
  void LeaveCounter() override { ++left; }
  int left = 0;
};

// What a case looks at: the effects of one kind in use, the thought bubbles in use, or
// whether the HUD's gauge over the player shows.
enum class Shown { Effect, Bubble, Gauge };

class FeedbackWorld;

struct FeedbackCase {
  const char* name;
  Shown what;
  EffectType effect;
  // Brings the cause about; the effect may take a few frames to follow.
  std::function<void(FeedbackWorld&)> raise;
  // Ends the cause; the effect has to be gone within `settle` seconds.
  std::function<void(FeedbackWorld&)> end;
  float settle = 0.1f;
  // The picture of a bubble, when it is one.
  std::string image;
};

class FeedbackWorld : public StationsWorld, public ::testing::WithParamInterface<FeedbackCase> {
 public:
  // The cases drive the world from outside.
  using GameWorld::scene;
  using GameWorld::Step;
  using GameWorld::StepUntil;
  using StationsWorld::MakePlayer;
  using StationsWorld::MakeWorker;
  using StationsWorld::pool;
  using StationsWorld::SpawnWith;
  using StationsWorld::vm;
  using StationsWorld::WalkTo;

  FeedbackWorld() {
    env.env().registry->Register<Payer>();
    FishingSeat::FishingStorageLv = 1;
    FishingSeat::FishingSpeedLv = 1;
    ChefSeat::CookStorageLv = 1;
    hud = UIInGame::instance();
  }
  ~FeedbackWorld() override {
    FishingSeat::FishingStorageLv = 1;
    FishingSeat::FishingSpeedLv = 1;
  }

  size_t Count(const FeedbackCase& c) {
    switch (c.what) {
      case Shown::Effect: return EffectManager::instance()->InUseCount(c.effect);
      case Shown::Bubble: return hud->IndicatorController()->ThinkPool().InUseCount();
      case Shown::Gauge: return hud->UIInteraction_()->shown() ? 1 : 0;
    }
    return 0;
  }
  // The picture of the one bubble in use.
  std::string BubbleImage() {
    auto inUse = hud->IndicatorController()->ThinkPool().InUse();
    return inUse.size() == 1 && inUse[0]->m_thinkImage ? inUse[0]->m_thinkImage->sprite : "";
  }

  // A fishing place whose pile is already full, as a saved game would bring it back.
  FishingSeat* FullFishingPlace() {
    auto* place = SpawnWith<ObjectInteractionFishingPlace>("prefabs/stations/fishing_place.json", {0, 0, 0});
    fishing = place->m_fishingSeat.get();
    for (int i = 0; i < int(FishingSeat::Capacity()); ++i) ud->AddFishingObject(fishing->No());
    fishing->Initialize();
    return fishing;
  }
  void SitAt(WorkerSeat* seat, HumanController* who) {
    WalkTo(who, seat->transform().position() + glm::vec3(0.3f, 0, 0));
    StepUntil([&] { return seat->State() == State::Stay; }, 3.0f);
    ASSERT_EQ(seat->State(), State::Stay);
  }
  void TakeOneFish() {
    game::ObjectStack* pile = fishing->ObjectStack();
    eng::GameObject* go = scene.CreateObject("Carrier");
    auto* carrier = go->AddComponent<Carrier>();
    carrier->pile = go->AddComponent<Stack>();
    pile->Pickup(pile->Top(), *carrier);
  }

  UIInGame* hud = nullptr;
  FishingSeat* fishing = nullptr;
  ChefSeat* chef = nullptr;
  CounterSeat* counter = nullptr;
  Payer* payer = nullptr;
  ChairDishObjectStack* dishes = nullptr;
};

TEST_P(FeedbackWorld, RaisesItsEffectOnceAndTakesItAwayWhenTheCauseEnds) {
  const FeedbackCase& c = GetParam();
  ASSERT_EQ(Count(c), 0u);
  c.raise(*this);
  EXPECT_EQ(Count(c), 1u) << "raised by the cause";
  Step(20);
  EXPECT_EQ(Count(c), 1u) << "once, however long the cause lasts";
  if (!c.image.empty()) {
    EXPECT_EQ(BubbleImage(), "Texture/" + c.image);
  }
  c.end(*this);
  EXPECT_TRUE(StepUntil([&] { return Count(c) == 0; }, c.settle)) << "gone with its cause";
}

const FeedbackCase kCases[] = {
    {"FisherDozingAtAFullPile", Shown::Effect, EffectType::Sleep,
     [](FeedbackWorld& w) {
       w.FullFishingPlace();
       w.SitAt(w.fishing, w.MakeWorker({0.3f, 0, 0}));
     },
     [](FeedbackWorld& w) { w.TakeOneFish(); }, 0.1f, ""},
    {"HiredFisherAtAFullPile", Shown::Bubble, EffectType::None,
     [](FeedbackWorld& w) {
       w.FullFishingPlace();
       w.SitAt(w.fishing, w.MakeWorker({0.3f, 0, 0}));
       w.Step();
     },
     [](FeedbackWorld& w) { w.TakeOneFish(); }, 0.1f, "FishStack"},
    {"ChefWithNothingToCook", Shown::Effect, EffectType::Sleep,
     [](FeedbackWorld& w) {
       w.chef = w.SpawnWith<ChefSeat>("prefabs/stations/chef_seat_conveyor.json", {0, 0, 0});
       w.chef->Initialize();
       w.SitAt(w.chef, w.MakeWorker({0.3f, 0, 0}));
     },
     [](FeedbackWorld& w) {
       w.chef->InputStack()->AddStack(w.pool->CreatePickupObject(PickupObjectType::Fish01), true);
     },
     0.1f, ""},
    {"CustomerAtAnUnmannedCounter", Shown::Bubble, EffectType::None,
     [](FeedbackWorld& w) {
       w.counter = w.SpawnWith<CounterSeat>("prefabs/stations/counter.json", {0, 0, 0});
       w.counter->Initialize();
       w.payer = w.scene.CreateObject("Customer")->AddComponent<Payer>();
       w.payer->transform().SetLocalPosition({0, 0, 3});
       w.counter->RegistPayHuman(w.payer);
     },
     // A cashier sits and takes the payment.
     [](FeedbackWorld& w) { w.SitAt(w.counter, w.MakeWorker({4, 0, 0})); },
     3.0f, "Counter"},
    {"FullDishPileAtAChair", Shown::Bubble, EffectType::None,
     [](FeedbackWorld& w) {
       eng::GameObject* go = w.scene.CreateObject("Dishes");
       w.dishes = go->AddComponent<ChairDishObjectStack>();
       for (int i = 0; i < w.vm->ChairDishMaxCount; ++i)
         w.dishes->AddStack(w.pool->CreatePickupObject(PickupObjectType::Dish), true);
       for (int ask = 0; ask < 3; ++ask) EXPECT_TRUE(w.dishes->Max());
     },
     [](FeedbackWorld& w) {
       eng::GameObject* go = w.scene.CreateObject("Server");
       auto* carrier = go->AddComponent<Carrier>();
       carrier->pile = go->AddComponent<Stack>();
       w.dishes->Pickup(w.dishes->Top(), *carrier);
     },
     0.1f, "DishStack"},
    {"CatchLandsInTheWater", Shown::Effect, EffectType::WaterExplosion,
     [](FeedbackWorld& w) {
       auto* place = w.SpawnWith<ObjectInteractionFishingPlace>("prefabs/stations/fishing_place.json", {0, 0, 0});
       w.fishing = place->m_fishingSeat.get();
       w.fishing->Initialize();
       w.SitAt(w.fishing, w.MakeWorker({0.3f, 0, 0}));
       w.StepUntil([&] { return w.fishing->StackCount() > 0; }, 60.0f);
       ASSERT_EQ(w.fishing->StackCount(), 1);
     },
     // The splash is over by its own lifetime.
     [](FeedbackWorld&) {}, 1.5f, ""},
    {"PlayerSittingDown", Shown::Gauge, EffectType::None,
     [](FeedbackWorld& w) {
       w.counter = w.SpawnWith<CounterSeat>("prefabs/stations/counter.json", {0, 0, 0});
       w.counter->Initialize();
       PlayerController* player = w.MakePlayer({4, 0, 0});
       w.hud->UIInteraction_()->Initialize(&player->transform());
       FeedbackWorld::WalkTo(player, w.counter->transform().position() + glm::vec3(0.3f, 0, 0));
       w.StepUntil([&] { return w.counter->State() == State::Enter && w.counter->Gauge().fill > 0; }, 1.0f);
       EXPECT_GT(w.hud->UIInteraction_()->m_gauge->fillAmount, 0.0f) << "the HUD's gauge fills";
     },
     // Seated, the gauge goes.
     [](FeedbackWorld&) {}, 1.0f, ""},
};

INSTANTIATE_TEST_SUITE_P(Causes, FeedbackWorld, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<FeedbackCase>& i) { return i.param.name; });

}  // namespace
}  // namespace stations_test
