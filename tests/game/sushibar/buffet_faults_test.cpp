// The buffet's hazards: nobody holds the end of the line or a chair for ever, and the plates
// made for dishes do not pile up.
#include "buffet_fixture.h"
#include "game/core/variable_manager.h"

namespace buffet_test {
namespace {

using BuffetFaults = BuffetWorld;

TEST_F(BuffetFaults, AtTheEndWithNoTableOpenHeKeepsLookingAndTakesTheFirstTableThatOpens) {
  eatFoodCount = {{1, 2}};
  Build();
  Open("CashOpen");
  OpenChef(1);
  stage->SushibarOpen = true;
  Lay(1, 1);
  CustomerContoller* c = Spawn();
  BuffetLine* end = paths->LastBuffetLine();
  ASSERT_TRUE(StepUntil([&] { return end->GetCustomer() == c; }, 60));
  StepSeconds(20);
  EXPECT_EQ(end->GetCustomer(), c) << "no chair anywhere: he waits with his dish";
  // A table opening calls nobody; his own search finds it within one search interval.
  OpenTable(1);
  ASSERT_TRUE(StepUntil([&] { return dynamic_cast<ChairSeat_Buffet*>(c->CurTargetSet()) != nullptr; },
                        VariableManager::instance()->BuffetChairSearchTime + 0.05f));
  EXPECT_TRUE(end->IsBlankSeat());
}

TEST_F(BuffetFaults, DoneAtTheTableWithTheCounterQueueFullHeGoesToPayOnceAPlaceFrees) {
  eatFoodCount = {{1, 2}};
  Build();
  Open("CashOpen");
  OpenChef(1);
  OpenTable(1);
  stage->SushibarOpen = true;
  // The counter queue full of customers who have already eaten.
  std::vector<CustomerContoller*> payers;
  for (WaitingLine* place = paths->FirstCounterWaitingList(); place; place = place->Next()) {
    CustomerContoller* p = npc->CreateCustomerContoller();
    p->Initialize();
    ud->AddWaitCounterCustomer(10);
    p->Load_SetSeat(place, 10);
    payers.push_back(p);
  }
  ASSERT_EQ(paths->GetCounterWaitingLine(), nullptr);
  Lay(1, 1);
  CustomerContoller* c = Spawn();
  ASSERT_TRUE(StepUntil([&] { return c->CharacterState() == CharacterState::Seat; }, 60));
  auto* chair = dynamic_cast<ChairSeat_Buffet*>(c->CurSeat());
  ASSERT_NE(chair, nullptr);
  ASSERT_TRUE(StepUntil([&] { return c->PayMoney() > 0; }, 8));
  StepSeconds(10);
  EXPECT_EQ(c->CurSeat(), chair) << "nowhere to queue: he stays on his chair";
  EXPECT_EQ(ud->GetSushibarCustomerList().at(size_t(chair->No() - 1)), c->PayMoney());
  // The front payer is served: the queue moves up and a place frees at its end.
  cash->CompletePay();
  ASSERT_TRUE(StepUntil([&] { return c->CustomerState() == CustomerState::Pay; }, 2));
  EXPECT_EQ(chair->Customer(), nullptr) << "the chair is free for the next customer";
  EXPECT_EQ(ud->GetSushibarCustomerList().at(size_t(chair->No() - 1)), -1);
  EXPECT_TRUE(ud->GetBuffetTableFoodList(chair->No())->empty());
}

TEST_F(BuffetFaults, PlatesMadeForDishesGoOnceTheirDishIsEatenOrTheirCustomerIsGone) {
  eatFoodCount = {{2, 3}};
  Build();
  OpenAll();
  npc->GenerateNPC = true;
  npc->m_generateTime = {0.5f, 1.5f};
  auto plates = [&] { return scene.FindObjectsOfType<Sushibar_FoodObject>(true).size(); };
  auto held = [&] {
    size_t n = 0;
    for (int k = 1; k <= 3; ++k) n += size_t(Chef(k)->BuffetStackCount());
    for (CustomerContoller* c : InUse()) n += Tray(c).size();
    for (ChairSeat_Buffet* chair : Chairs()) n += size_t(chair->TableStack()->StackCount());
    return n;
  };
  const float dt = 1.0f / 60.0f;
  float feed = 0;
  for (float t = 0; t < 150; t += dt) {
    if ((feed += dt) > 1.5f) {
      feed = 0;
      for (int k = 1; k <= 3; ++k) Lay(k, 1);
    }
    scene.Step(dt);
  }
  ASSERT_GE(game::Stats().dishesEaten, 20);
  EXPECT_EQ(plates(), held()) << "every plate in the world lies on a counter, a tray or a table";
  // A customer taken back into the pool with a full tray (the stage is cleared) leaves no plate.
  CustomerContoller* c = InUse().front();
  c->Load_BuffetStack({int32_t(PickupObjectType::Sushi05), int32_t(PickupObjectType::Sushi06)});
  const size_t withTray = plates();
  npc->ReturnCustomerContoller(c);
  CustomerContoller* again = npc->CreateCustomerContoller();
  again->Initialize();
  scene.Step(dt);
  EXPECT_LE(plates(), withTray - 2);
  EXPECT_TRUE(Tray(again).empty());
}

}  // namespace
}  // namespace buffet_test
