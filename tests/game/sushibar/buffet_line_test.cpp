// The buffet line: its chain as chefs open, customers let in, served along the counter and
// sent from the end place to the tables.
#include "buffet_fixture.h"
#include "game/core/variable_manager.h"
#include "game/items/tuna_stack.h"
#include "game/sushibar/sushibar_table_tuna.h"

namespace buffet_test {
namespace {

using BuffetLineTest = BuffetWorld;

// "W2", "A2" for chef 2's walking and counter places, "E3" for the end place of chef 3.
std::string Label(const BuffetWorld& w, const BuffetLine* line, ChefSeat_Buffet* const chefs[3]) {
  for (int k = 1; k <= 3; ++k) {
    if (chefs[k - 1]->GetBuffetLine(0) == line) return "A" + std::to_string(k);
    if (chefs[k - 1]->GetBuffetLine(1) == line) return "W" + std::to_string(k);
  }
  (void)w;
  return "E" + std::to_string(line->BuffetLineNo() - 100);
}

TEST_F(BuffetLineTest, ChainFollowsChefOrderWhateverOrderTheyOpenIn) {
  struct Case {
    std::vector<int> order;
    std::vector<std::string> afterTwo;
  };
  const Case cases[] = {
      {{1, 3, 2}, {"W1", "A1", "W3", "A3", "E3"}},
      {{3, 2, 1}, {"W2", "A2", "W3", "A3", "E3"}},
      {{2, 1, 3}, {"W1", "A1", "W2", "A2", "E2"}},
  };
  for (const Case& c : cases) {
    ForgetSave();
    Build();
    ChefSeat_Buffet* chefs[3] = {Chef(1), Chef(2), Chef(3)};
    auto chain = [&] {
      std::vector<std::string> out;
      for (BuffetLine* l = paths->FirstBuffetLine(); l && out.size() < 10; l = l->Next()) out.push_back(Label(*this, l, chefs));
      return out;
    };
    EXPECT_EQ(paths->FirstBuffetLine(), nullptr) << "no chef, no line";
    OpenChef(c.order[0]);
    OpenChef(c.order[1]);
    EXPECT_EQ(chain(), c.afterTwo);
    OpenChef(c.order[2]);
    OpenChef(c.order[2]);  // a second registration changes nothing
    EXPECT_EQ(chain(), (std::vector<std::string>{"W1", "A1", "W2", "A2", "W3", "A3", "E3"}));
    // Walked backwards the chain is the same.
    std::vector<std::string> back;
    for (BuffetLine* l = paths->LastBuffetLine(); l; l = l->Prev()) back.insert(back.begin(), Label(*this, l, chefs));
    EXPECT_EQ(back, chain());
    EXPECT_EQ(Chef(2)->GetBuffetLine(0)->ChefSeat(), Chef(2));
    EXPECT_EQ(Chef(2)->GetBuffetLine(1)->ChefSeat(), nullptr);
  }
}

TEST_F(BuffetLineTest, WishOfThreeAtShortPilesTakesWhatIsThereASecondApartThenMovesOn) {
  eatFoodCount = {{3, 4}};
  Build();
  OpenChef(1);
  OpenChef(2);
  stage->SushibarOpen = true;
  Lay(1, 1);
  Lay(2, 2);
  const PickupObjectType dish1 = DataManager::instance()->GetFishData(Chef(1)->FishType()).SushiType;
  BuffetLine* a1 = Chef(1)->GetBuffetLine(0);
  BuffetLine* a2 = Chef(2)->GetBuffetLine(0);

  CustomerContoller* c = Spawn();
  ASSERT_TRUE(StepUntil([&] { return a1->GetCustomer() == c; }, 40)) << "walks W1 -> A1";
  EXPECT_EQ(c->CustomerState(), CustomerState::Buffet);
  EXPECT_EQ(ud->BuffetCustomerCount(), 1);
  EXPECT_EQ(ud->WaitCustomerCount(), 0);
  ASSERT_TRUE(StepUntil([&] { return Tray(c).size() == 1; }, 0.1f)) << "the first dish at once";
  EXPECT_EQ(Chef(1)->BuffetStackCount(), 0);
  EXPECT_EQ(*ud->GetBuffetLineFoodList(2), std::vector<int32_t>{int32_t(dish1)}) << "the tray is saved as it changes";
  EXPECT_EQ(ud->GetBuffetFoodCount(1), 0);
  // Came empty-handed: waits 5-15 s for more before giving up on this chef.
  StepSeconds(4.5f);
  EXPECT_EQ(a1->GetCustomer(), c);
  ASSERT_TRUE(StepUntil([&] { return a2->GetCustomer() == c; }, 14.0f));
  EXPECT_TRUE(ud->GetBuffetLineFoodList(2)->empty());
  EXPECT_EQ(c->EatFoodMinimumCount(), 3) << "a new wish at every chef";

  // At chef 2, with two on his counter: both, a second apart.
  ASSERT_TRUE(StepUntil([&] { return Tray(c).size() == 2; }, 0.1f));
  StepSeconds(0.9f);
  EXPECT_EQ(Tray(c).size(), 2u);
  ASSERT_TRUE(StepUntil([&] { return Tray(c).size() == 3; }, 0.3f));
  EXPECT_EQ(ud->GetBuffetLineFoodList(4)->size(), 3u);
  // He came carrying dishes: 2-5 s for the third, then on to the end.
  StepSeconds(1.9f);
  EXPECT_EQ(a2->GetCustomer(), c);
  ASSERT_TRUE(StepUntil([&] { return a2->GetCustomer() != c; }, 4.0f));
  EXPECT_EQ(c->CurTargetSet(), paths->GetLastBuffetLine(102));
  EXPECT_TRUE(ud->GetBuffetLineFoodList(4)->empty());
  EXPECT_EQ(ud->GetBuffetLineFoodList(102)->size(), 3u) << "the place he walks to holds his tray";
}

// A customer at a counter place takes a dish every pick-up time: the part of a frame after a
// pick-up fell due counts toward the next, so dishes come as often at any frame length.
TEST_F(BuffetLineTest, DishesAreTakenEveryPickupTimeOnAverageAtAnyFrameLength) {
  eatFoodCount = {{9, 9}};
  for (float pickup : {1.0f, 0.37f}) {
    for (float step : {1.0f / 30.0f, 1.0f / 60.0f, 1.0f / 144.0f}) {
      SCOPED_TRACE(testing::Message() << pickup << " s a dish at 1/" << std::lround(1 / step) << " s");
      ForgetSave();
      Build();
      frameStep = step;
      VariableManager::instance()->BuffetFoodPickupTime = pickup;
      OpenChef(1);
      stage->SushibarOpen = true;
      Lay(1, 2);
      const int wanted = 8;
      BuffetLine* a1 = Chef(1)->GetBuffetLine(0);
      CustomerContoller* c = Spawn();
      ASSERT_TRUE(StepUntil([&] { return a1->GetCustomer() == c; }, 40));
      std::vector<double> taken;
      size_t held = Tray(c).size();
      StepUntil([&] {
        if (Tray(c).size() > held) taken.push_back(scene.time().time);
        held = Tray(c).size();
        // The chef's counter never runs dry.
        if (Chef(1)->BuffetStackCount() < 2) Lay(1, 1);
        return int(held) == wanted;
      }, 20.0f);
      ASSERT_EQ(int(taken.size()), wanted);
      // From the second dish on: the first is due on arriving and seen a frame later.
      const double mean = (taken.back() - taken[1]) / double(taken.size() - 2);
      // A frame lost per dish would put the mean a whole frame late.
      EXPECT_NEAR(mean, pickup, step / 4);
    }
  }
}

TEST_F(BuffetLineTest, NextQueuedCustomerIsLetInTheMomentTheFirstPlaceIsBlank) {
  eatFoodCount = {{1, 2}};
  Build();
  OpenChef(1);
  stage->SushibarOpen = true;
  Lay(1, 1);
  CustomerContoller* first = Spawn();
  ASSERT_TRUE(StepUntil([&] { return first->CurSeat() == Chef(1)->GetBuffetLine(1) || first->CurTargetSet() == Chef(1)->GetBuffetLine(0); }, 40));
  CustomerContoller* second = Spawn();
  ASSERT_TRUE(StepUntil([&] { return second->CustomerState() == CustomerState::Buffet; }, 60));
  EXPECT_EQ(second->CurTargetSet(), Chef(1)->GetBuffetLine(1));
  EXPECT_EQ(ud->BuffetCustomerCount(), 2);
}

TEST_F(BuffetLineTest, EmptyHandedAtTheEndHeLeavesUnpaid) {
  eatFoodCount = {{1, 2}};
  Build();
  OpenChef(1);
  stage->SushibarOpen = true;
  CustomerContoller* c = Spawn();
  eng::Ref<CustomerContoller> ref(c);
  ASSERT_TRUE(StepUntil([&] { return c->CustomerState() == CustomerState::Leave; }, 60));
  EXPECT_EQ(c->PayMoney(), 0);
  EXPECT_EQ(ud->BuffetCustomerCount(), 0);
  for (BuffetLine* l : LinePlaces()) EXPECT_TRUE(l->IsBlankSeat());
}

TEST_F(BuffetLineTest, WaitingAtTheEndHeIsCalledByTheFirstFreedChairBeforeHisNextSearch) {
  eatFoodCount = {{1, 2}};
  Build();
  Open("CashOpen");
  OpenChef(1);
  OpenTable(1);
  stage->SushibarOpen = true;
  // Every chair taken by somebody else.
  std::vector<CustomerContoller*> sitters;
  for (int no = 1; no <= 4; ++no) {
    CustomerContoller* s = npc->CreateCustomerContoller();
    s->Initialize();
    s->Load_SetSeat(Chair(no), 0);
    sitters.push_back(s);
  }
  Lay(1, 2);
  eatFoodCount = {{2, 3}};
  stage->eatFoodCount = eatFoodCount;
  CustomerContoller* c = Spawn();
  BuffetLine* end = paths->LastBuffetLine();
  ASSERT_TRUE(StepUntil([&] { return end->GetCustomer() == c; }, 60));
  EXPECT_EQ(Tray(c).size(), 2u);
  StepSeconds(2.0f);
  EXPECT_EQ(end->GetCustomer(), c) << "no chair: he stays and keeps looking";
  EXPECT_EQ(ud->GetBuffetLineFoodList(101)->size(), 2u);
  // Chair 3 frees: it calls him at once, whatever his own search timer says.
  Chair(3)->StandUp();
  EXPECT_EQ(c->CurTargetSet(), Chair(3));
  EXPECT_EQ(Chair(3)->Customer(), c);
  EXPECT_TRUE(end->IsBlankSeat());
  EXPECT_TRUE(ud->GetBuffetLineFoodList(101)->empty());
  EXPECT_EQ(ud->BuffetCustomerCount(), 0);
  EXPECT_EQ(ud->GetBuffetTableFoodList(3)->size(), 2u);
  // At the chair: both dishes onto the table, eaten one by one, each on the bill.
  ASSERT_TRUE(StepUntil([&] { return c->CharacterState() == CharacterState::Seat; }, 30));
  EXPECT_EQ(c->EatFoodMinimumCount(), 2);
  const int price = DataManager::instance()->GetSushiData(
      DataManager::instance()->GetFishData(Chef(1)->FishType()).SushiType).Price;
  ASSERT_TRUE(StepUntil([&] { return c->PayMoney() == price; }, 8));
  EXPECT_EQ(ud->GetBuffetTableFoodList(3)->size(), 1u) << "the eaten dish leaves the saved table at once";
  EXPECT_EQ(ud->GetSushibarCustomerList().at(2), price);
  ASSERT_TRUE(StepUntil([&] { return c->CustomerState() == CustomerState::Pay; }, 8));
  EXPECT_EQ(c->PayMoney(), 2 * price);
  EXPECT_TRUE(ud->GetBuffetTableFoodList(3)->empty());
  EXPECT_EQ(ud->GetSushibarCustomerList().at(2), -1);
  EXPECT_EQ(game::Stats().dishesEaten, 2);
}

}  // namespace
}  // namespace buffet_test

namespace buffet_test {
namespace {

TEST_F(BuffetLineTest, NobodyStopsAtAnEmptyTunaBuffetChefWhenTheWayIsClear) {
  eatFoodCount = {{1, 2}};
  Build();
  OpenChef(3);
  Open("BuffetOpen_4");
  stage->SushibarOpen = true;
  auto* tunaChef = dynamic_cast<ChefSeat_TunaBuffet*>(Chef(4));
  ASSERT_NE(tunaChef, nullptr);
  BuffetLine* a4 = tunaChef->GetBuffetLine(0);
  EXPECT_EQ(Chef(3)->GetBuffetLine(0)->Next(), tunaChef->GetBuffetLine(1)) << "the tuna chef joins the chain as chef 4";
  Lay(3, 1);
  CustomerContoller* c = Spawn();
  ASSERT_TRUE(StepUntil([&] { return c->CurTargetSet() == a4; }, 60));
  bool stood = false;
  ASSERT_TRUE(StepUntil([&] {
    stood = stood || c->CurSeat() == a4;
    return c->CurTargetSet() == paths->GetLastBuffetLine(104);
  }, 10));
  EXPECT_FALSE(stood) << "walked past the empty tuna counter without standing there a frame";
  EXPECT_EQ(Tray(c).size(), 1u);
  // A saved tuna comes back onto the board the chef cuts from.
  auto* table = dynamic_cast<Sushibar_TableTuna*>(stage->sushibarTunas.front().get());
  table->SetTunaPiece(2);
  EXPECT_TRUE(tunaChef->Board()->Max());
}

}  // namespace
}  // namespace buffet_test
