/*
 * Runs a chef seat in a stepped world and checks how ingredients become dishes. Ingredients on the
 * input pile are cooked one at a time by whoever sits at the seat, then go through the Setting
 * callback as soon as a blank plate is available; the fixture's callback records kind, origin and
 * time. The saved ingredient count is followed alongside, since an ingredient leaves the save only
 * with its dish. Most tests use a seat with a simulated supply of plates; the last one uses a real
 * conveyor.
 */
#include "game/stations/chef_seat.h"

#include <gtest/gtest.h>

#include <vector>

#include "game/characters/body_part_controller.h"
#include "game/data/data_manager.h"
#include "game/data/table_loaders.h"
#include "game/stations/cook_object_stack.h"
#include "game/sushibar/sushibar_checkers.h"
#include "game/sushibar/sushibar_conveyor.h"
#include "game/sushibar/sushibar_conveyor_belt.h"
#include "game/sushibar/sushibar_food_object.h"
#include "stations_fixture.h"

using namespace game;

namespace stations_test {
namespace {

using State = ObjectInteractionStayState;

// A chef whose station has `free` places, each a plate of its own.
class TestChefSeat : public ChefSeat {
 public:
  // Null means there is no room. One plate object stands for every place, so `free` alone decides,
  // and the fixture's callback lowers it by one per dish.
  Sushibar_FoodObject* GetBlank() override { return free > 0 ? plate : nullptr; }
  Sushibar_FoodObject* plate = nullptr;
  int free = 1000;
};

struct Dish {
  PickupObjectType kind;
  glm::vec3 from;
  double at;
};

class ChefTest : public StationsWorld {
 protected:
  ChefTest() {
    // The levels are static and outlive a test, so they go back to 1 here and again in the
    // destructor; otherwise an upgrade could carry over into the next test.
    ChefSeat::CookSpeedLv = 1;
    ChefSeat::CookStorageLv = 1;
    // The type must be registered before the template is instantiated, because the JSON names it
    // as a string.
    env.env().registry->Register<TestChefSeat>();
    // The shipped conveyor chef's layout, with the test seat in place of the conveyor's.
    nlohmann::json node = env.env().templates->Load("prefabs/stations/chef_seat_conveyor.json");
    node["components"][0]["type"] = "TestChefSeat";
    // The test seat takes its plates from `free` and hands dishes to a callback, so it needs no
    // checker.
    node["components"][0].erase("m_checker");
    eng::GameObject* go = env.env().templates->InstantiateJson(scene, node, "test-chef.json");
    chef = go->GetComponent<TestChefSeat>();
    chef->plate = scene.CreateObject("Plate")->AddComponent<Sushibar_FoodObject>();
    chef->Initialize();
    input = dynamic_cast<CookObjectStack*>(chef->ObjectStack());
    chef->Setting([this](PickupObjectType kind, Sushibar_FoodObject* food, glm::vec3 from) {
      EXPECT_EQ(food, chef->plate);
      dishes.push_back({kind, from, scene.time().time});
      --chef->free;
      return true;
    });
  }
  ~ChefTest() override {
    ChefSeat::CookSpeedLv = 1;
    ChefSeat::CookStorageLv = 1;
  }
  // The last item added is the topmost and is cooked first, so the order of calls sets the order
  // of dishes.
  void Deliver(PickupObjectType kind, int n) {
    for (int i = 0; i < n; ++i) input->AddStack(pool->CreatePickupObject(kind), true);
  }
  glm::vec3 SeatSpot() const { return chef->transform().position() + glm::vec3(0.3f, 0, 0); }
  // The save keeps two parallel lists, matched by index; a kind that is not listed counts as 0.
  int SavedCount(PickupObjectType kind) {
    const auto& types = ud->GetCookIngredientsTypeList();
    const auto& counts = ud->GetCookIngredientsTypeCount();
    for (size_t i = 0; i < types.size(); ++i)
      if (types[i] == int32_t(kind)) return counts[i];
    return 0;
  }
  float CoolTime(PickupObjectType kind) { return game::DataManager::instance()->GetFishData(kind).CoolTime; }

  TestChefSeat* chef = nullptr;
  CookObjectStack* input = nullptr;
  std::vector<Dish> dishes;
};

class ChefPace : public ChefTest, public ::testing::WithParamInterface<bool> {};

TEST_P(ChefPace, IngredientsBecomeTheirDishesAfterTheirCoolTimeTopFirst) {
  const bool player = GetParam();
  Deliver(PickupObjectType::Fish01, 1);
  Deliver(PickupObjectType::Fish03, 1);
  EXPECT_EQ(SavedCount(PickupObjectType::Fish01), 1);
  HumanController* cook = player ? static_cast<HumanController*>(MakePlayer(SeatSpot()))
                                 : static_cast<HumanController*>(MakeWorker(SeatSpot()));
  FramesUntil([&] { return chef->State() == State::Stay; });
  ASSERT_EQ(chef->State(), State::Stay);
  // Timing starts once the seat is in Stay, so walking and sitting down do not count towards the
  // cool time.
  const double sat = scene.time().time;
  EXPECT_EQ(cook->CharacterState(), CharacterState::Cook);
  EXPECT_EQ(chef->CookedFish()->PickupObjectType(), PickupObjectType::Fish03) << "the topmost ingredient first";
  EXPECT_EQ(chef->Cleaver()->transform().parent(), cook->BodyPartController()->GetBodyPart(BodyPart::LeftWrist));
  EXPECT_EQ(SavedCount(PickupObjectType::Fish03), 1) << "the ingredient being cooked is still saved";

  FramesUntil([&] { return dishes.size() == 2; });
  ASSERT_EQ(dishes.size(), 2u);
  // A player cooks in half the cool time: a dish of 4 s would take 2 s.
  const float share = player ? 0.5f : 1.0f;
  EXPECT_EQ(dishes[0].kind, PickupObjectType::Sushi03);
  EXPECT_EQ(dishes[1].kind, PickupObjectType::Sushi01);
  EXPECT_NEAR(dishes[0].at - sat, CoolTime(PickupObjectType::Fish03) * share, 3 * kDt);
  // Measured from the previous dish, as the second ingredient's time starts only when the first is
  // done.
  EXPECT_NEAR(dishes[1].at - dishes[0].at, CoolTime(PickupObjectType::Fish01) * share, 3 * kDt);
  EXPECT_NEAR(glm::distance(dishes[0].from, chef->FishParent()->position()), 0, 1e-4f) << "dishes leave from the board";
  EXPECT_EQ(SavedCount(PickupObjectType::Fish03), 0);
  EXPECT_EQ(SavedCount(PickupObjectType::Fish01), 0);
  EXPECT_EQ(chef->CookedFish(), nullptr);
  EXPECT_EQ(cook->CharacterState(), CharacterState::Daze) << "nothing left: the chef dozes";
  EXPECT_TRUE(chef->SleepEffectShown());
  EXPECT_EQ(chef->Cleaver()->transform().parent(), &chef->m_cleaverParent->transform());
  EXPECT_EQ(Vibrations() > 0, player);
}

INSTANTIATE_TEST_SUITE_P(Cooks, ChefPace, ::testing::Bool(),
                         [](const auto& p) { return std::string(p.param ? "Player" : "Hired"); });

TEST_F(ChefTest, ADishWithoutAFreePlaceIsHeldAndHandedOverWhenOneComes) {
  chef->free = 0;
  Deliver(PickupObjectType::Fish01, 2);
  MakeWorker(SeatSpot());
  FramesUntil([&] { return chef->CookingComplete(); });
  ASSERT_TRUE(chef->CookingComplete());
  // Long enough to show that a finished dish without a plate just waits: it is not handed over,
  // and neither ingredient leaves the save.
  Step(300);
  EXPECT_TRUE(dishes.empty());
  EXPECT_EQ(SavedCount(PickupObjectType::Fish01), 2) << "the held dish's ingredient is still saved";
  chef->free = 1;
  // One frame is enough: the held dish goes out without being cooked again, and the saved count
  // falls from 2 to 1.
  Step();
  ASSERT_EQ(dishes.size(), 1u);
  EXPECT_EQ(SavedCount(PickupObjectType::Fish01), 1);
  EXPECT_NE(chef->CookedFish(), nullptr) << "the next ingredient is on the board at once";
}

// A cook's leftover frame time counts toward the next dish, and a ready dish goes out in the
// frame it is ready: dish after dish comes every cool time on average at any frame rate.
TEST_F(ChefTest, DishesComeEveryCoolTimeOnAverageAtAnyFrameRate) {
  MakeWorker(SeatSpot());
  Deliver(PickupObjectType::Fish01, 1);
  FramesUntil([&] { return chef->State() == State::Stay; });
  const float cool = CoolTime(PickupObjectType::Fish01);
  for (float step : {1.0f / 30.0f, 1.0f / 60.0f, 1.0f / 144.0f}) {
    SCOPED_TRACE(testing::Message() << "at 1/" << std::lround(1 / step) << " s");
    frameStep = step;
    // Index of the first dish at this rate. It is the starting point of the mean, so a cook begun
    // under the previous frame length stays out of the result.
    const size_t first = dishes.size();
    for (int f = 0, frames = int(std::lround(30.0f / step)); f < frames; ++f) {
      // Refilling an empty pile before the frame keeps the cook from running out, which would add
      // idle time to the mean.
      if (input->StackCount() == 0) Deliver(PickupObjectType::Fish01, 1);
      Step();
    }
    // The mean divides by the gaps, one fewer than the dishes: 11 dishes span 10 gaps. This check
    // also keeps that divisor from reaching 0.
    ASSERT_GE(dishes.size() - first, 10u);
    const double mean = (dishes.back().at - dishes[first].at) / double(dishes.size() - first - 1);
    // A lost frame per dish would put the mean a whole frame late.
    EXPECT_NEAR(mean, cool, step / 4);
  }
}

TEST_F(ChefTest, ADozingChefWakesWhenTheFirstIngredientArrives) {
  TestHiredWorker* cook = MakeWorker(SeatSpot());
  FramesUntil([&] { return chef->State() == State::Stay; });
  EXPECT_EQ(cook->CharacterState(), CharacterState::Daze);
  Step(60);
  // The cook has been dozing over an empty pile; a single frame after the delivery must be enough
  // to wake him.
  Deliver(PickupObjectType::Fish02, 1);
  Step();
  EXPECT_EQ(cook->CharacterState(), CharacterState::Cook);
  EXPECT_FALSE(chef->SleepEffectShown());
}

// Takes items from a character's pile as the player walking in with fish would give them.
TEST_F(ChefTest, AnInputPileOfOneKindTakesOnlyThatKindFromThePlayersPile) {
  input->m_fishType = PickupObjectType::Fish02;
  PlayerController* player = MakePlayer({6, 0, 0});
  // A Fish03 lies between the two Fish02, so a pile that looked only at the player's topmost item
  // would stop after one.
  for (auto kind : {PickupObjectType::Fish01, PickupObjectType::Fish02, PickupObjectType::Fish03,
                    PickupObjectType::Fish02})
    player->Stack()->AddStack(pool->CreatePickupObject(kind), true);
  WalkTo(player, input->transform().position());
  Step(120);
  EXPECT_EQ(input->StackCount(), 2);
  for (int i = 0; i < input->StackCount(); ++i) EXPECT_EQ(input->ItemAt(i)->PickupObjectType(), PickupObjectType::Fish02);
  EXPECT_EQ(player->Stack()->StackCount(), 2) << "the other kinds stay on the player";
  EXPECT_EQ(SavedCount(PickupObjectType::Fish02), 2);
}

// The capacity is the storage ability rounded to the nearest whole number, halves to even.
TEST_F(ChefTest, TheInputPileHoldsTheRoundedStorageAbility) {
  struct Row {
    float ability;
    int capacity;
  };
  // 4.5 and 5.5 are exact in binary, so they are true ties: 4 and 6 tell halves-to-even apart from
  // rounding up, which would give 5 and 6.
  for (Row row : {Row{4, 4}, Row{4.4f, 4}, Row{4.5f, 4}, Row{5.5f, 6}, Row{5.6f, 6}}) {
    auto loader = std::make_shared<game::LoadWorkerUpgrade>();
    loader->datas = {{WorkerUpgradeType::CookStorageUp, 1, row.ability}};
    auto* data = game::DataManager::instance();
    // Replacing the loaders and loading again puts the new ability in force. The last row, 5.6,
    // stays in force after the loop, so six items fill the pile.
    data->csvtoScripts = {loader};
    data->Load([] {});
    EXPECT_EQ(CookObjectStack::Capacity(), row.capacity) << row.ability;
  }
  Deliver(PickupObjectType::Fish01, 6);
  EXPECT_TRUE(input->Max());
  EXPECT_EQ(input->RemainCount(), 0);
}

// The conveyor chef puts each dish on an empty plate passing its checker, through its bar.
TEST_F(ChefTest, TheConveyorChefPutsDishesOnEmptyPlatesPassingItsChecker) {
  auto* bar = SpawnWith<Sushibar_Conveyor>("prefabs/sushibar/conveyor_bar.json", {0, 0, 10});
  bar->SetLv(1);
  bar->Initialize(0);
  // A marker inside the bar; its position and rotation are copied so that the chef stands at that
  // segment before it is initialised and registered with the bar.
  eng::Transform* segment = bar->transform().Find("Segment_01/ChefSeat");
  eng::GameObject* go = env.env().templates->Instantiate(scene, "prefabs/stations/chef_seat_conveyor.json",
                                                         &bar->transform());
  go->transform().SetPosition(segment->position());
  go->transform().SetRotation(segment->rotation());
  auto* conveyorChef = go->GetComponent<ChefSeat_Conveyor>();
  conveyorChef->Initialize();
  bar->RegistChef(conveyorChef);
  ASSERT_NE(conveyorChef->m_checker.get(), nullptr);
  auto* cookPile = dynamic_cast<CookObjectStack*>(conveyorChef->ObjectStack());
  for (int i = 0; i < 3; ++i) cookPile->AddStack(pool->CreatePickupObject(PickupObjectType::Fish01), true);
  WalkTo(MakeWorker({0, 0, 20}), conveyorChef->transform().position() + glm::vec3(0.2f, 0, 0));

  Sushibar_ConveyorBelt* belt = bar->m_sushibarRail.get();
  auto dishesOnBelt = [&] {
    int n = 0;
    for (int i = 0; i < belt->PlateCount(); ++i) n += belt->PlateAt(i)->HasDish() ? 1 : 0;
    return n;
  };
  FramesUntil([&] { return dishesOnBelt() == 3; }, 6000);
  EXPECT_EQ(dishesOnBelt(), 3);
  EXPECT_EQ(cookPile->StackCount(), 0);
  EXPECT_EQ(SavedCount(PickupObjectType::Fish01), 0);
  for (int i = 0; i < belt->PlateCount(); ++i) {
    if (belt->PlateAt(i)->HasDish()) {
      EXPECT_EQ(belt->PlateAt(i)->SushiType(), PickupObjectType::Sushi01);
    }
  }
}

}  // namespace
}  // namespace stations_test
