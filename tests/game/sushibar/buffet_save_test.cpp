// The save follows a busy buffet frame by frame, and a buffet saved mid-line comes back with
// the same customers, places, trays and tables.
#include <algorithm>
#include <map>

#include "buffet_fixture.h"

namespace buffet_test {
namespace {

using BuffetSave = BuffetWorld;

bool IsLine(CustomerSeat* s) { return dynamic_cast<BuffetLine*>(s) != nullptr; }

int OnBuffet(const std::vector<CustomerContoller*>& world) {
  int n = 0;
  for (CustomerContoller* c : world)
    if (IsLine(c->CurTargetSet()) || (!c->CurTargetSet() && IsLine(c->CurSeat()))) ++n;
  return n;
}

// What the world shows of the buffet: every line place's holder's tray, every chair's bill
// and the dishes still on its table.
struct Picture {
  std::map<int32_t, std::vector<int32_t>> trays;  // place number -> tray (non-empty only)
  int onLine = 0;
  std::map<int32_t, std::pair<int32_t, std::vector<int32_t>>> tables;  // chair -> (bill, dishes)
  bool operator==(const Picture&) const = default;
};

class BuffetRun : public BuffetSave {
 protected:
  Picture Take() {
    Picture p;
    for (BuffetLine* l : LinePlaces())
      if (CustomerContoller* c = l->Holder()) {
        ++p.onLine;
        if (!Tray(c).empty()) p.trays[l->BuffetLineNo()] = Tray(c);
      }
    for (ChairSeat_Buffet* chair : Chairs())
      if (CustomerContoller* c = chair->Customer(); c && c->CustomerState() == CustomerState::Eat && chair->Sit())
        p.tables[chair->No()] = {c->PayMoney(), chair->FoodTypeList()};
    return p;
  }
  // The checks of one frame; empty when the save matches the world.
  std::string Mismatch() {
    const std::vector<CustomerContoller*> world = InUse();
    if (ud->WaitCustomerCount() != customers_test::InQueue(world)) return "waiting count";
    if (ud->BuffetCustomerCount() != OnBuffet(world)) return "buffet customer count";
    for (BuffetLine* l : LinePlaces()) {
      const std::vector<int32_t>* saved = ud->GetBuffetLineFoodList(l->BuffetLineNo());
      const std::vector<int32_t> tray = Tray(l->Holder());
      if (!saved || *saved != tray) return "tray at place " + std::to_string(l->BuffetLineNo());
    }
    const auto& bills = ud->GetSushibarCustomerList();
    for (ChairSeat_Buffet* chair : Chairs()) {
      const size_t i = size_t(chair->No() - 1);
      const CustomerContoller* c = chair->Customer();
      const int32_t bill = i < bills.size() ? bills[i] : -1;
      if (bill != (c ? c->PayMoney() : -1)) return "bill at chair " + std::to_string(chair->No());
      if (*ud->GetBuffetTableFoodList(chair->No()) != chair->FoodTypeList())
        return "dishes at chair " + std::to_string(chair->No());
    }
    return "";
  }
  void Feed(float t, float& timer, float dt) {
    if ((timer += dt) < 2.0f) return;
    timer = 0;
    // The chefs are slow at times, so customers wait and give up on empty piles too.
    for (int k = 1; k <= 3; ++k)
      if (int(t) % 20 < 14 || k == 2) Lay(k, 1);
  }
};

TEST_F(BuffetRun, SavedQueueLineTraysAndTablesMatchTheWorldAtEveryFrame) {
  Build();
  OpenAll();
  npc->GenerateNPC = true;
  npc->m_generateTime = {0.5f, 1.5f};
  const float dt = 1.0f / 60.0f;
  float feed = 0, pay = 0;
  int mostOnLine = 0, pickups = 0, frames = 0;
  for (float t = 0; t < 180; t += dt) {
    Feed(t, feed, dt);
    if (cash->CurrentPayCustomer() && (pay += dt) > 1.0f) {
      pay = 0;
      cash->CompletePay();
    }
    const int laid = Chef(1)->BuffetStackCount() + Chef(2)->BuffetStackCount() + Chef(3)->BuffetStackCount();
    scene.Step(dt);
    ++frames;
    const int after = Chef(1)->BuffetStackCount() + Chef(2)->BuffetStackCount() + Chef(3)->BuffetStackCount();
    if (after < laid) ++pickups;
    const std::string bad = Mismatch();
    ASSERT_EQ(bad, "") << "at " << t << " s";
    mostOnLine = std::max(mostOnLine, ud->BuffetCustomerCount());
  }
  EXPECT_GE(game::Stats().customersServed, 5);
  EXPECT_GE(game::Stats().dishesEaten, 10);
  EXPECT_GE(mostOnLine, 4);
  EXPECT_GT(pickups, 10);
  EXPECT_GT(frames, 0);
}

TEST_F(BuffetRun, ABuffetSavedMidLineComesBackWithTheSameCustomersPlacesTraysAndTables) {
  Build();
  OpenAll();
  npc->GenerateNPC = true;
  npc->m_generateTime = {0.5f, 1.5f};
  const float dt = 1.0f / 60.0f;
  float feed = 0;
  Picture before;
  bool taken = false;
  for (float t = 0; t < 240 && !taken; t += dt) {
    Feed(t, feed, dt);
    scene.Step(dt);
    const Picture p = Take();
    taken = t > 30 && p.trays.size() >= 2 && p.onLine >= 3 && !p.tables.empty();
    if (taken) before = p;
  }
  ASSERT_TRUE(taken) << "the run never had two trays on the line and a customer at a table";
  const int32_t savedOnLine = ud->BuffetCustomerCount();
  const std::vector<int32_t> dishesOnCounter = {ud->GetBuffetFoodCount(1), ud->GetBuffetFoodCount(2),
                                                ud->GetBuffetFoodCount(3)};

  Build();  // a restart: pools emptied, the save read again, the stage rebuilt and restored
  const Picture after = Take();
  EXPECT_EQ(after.trays, before.trays);
  EXPECT_EQ(after.onLine, savedOnLine);
  EXPECT_EQ(ud->BuffetCustomerCount(), savedOnLine);
  for (const auto& [chair, what] : before.tables) {
    ASSERT_TRUE(after.tables.count(chair)) << "chair " << chair;
    EXPECT_EQ(after.tables.at(chair).first, what.first) << "bill at chair " << chair;
    EXPECT_EQ(after.tables.at(chair).second, what.second) << "dishes at chair " << chair;
    const BuffetTableStack* table = Chair(chair)->TableStack();
    // The dish being eaten is off the table but still his; the rest lie in front of him.
    EXPECT_EQ(table->StackCount() + (Chair(chair)->Eat() ? 1 : 0), int(what.second.size()));
  }
  for (int k = 1; k <= 3; ++k) EXPECT_EQ(Chef(k)->BuffetStackCount(), dishesOnCounter[size_t(k - 1)]) << "chef " << k;
  EXPECT_EQ(Mismatch(), "");
  // And play goes on from there with the save still following.
  stage->SushibarOpen = true;
  for (float t = 0; t < 30; t += dt) {
    Feed(t, feed, dt);
    scene.Step(dt);
    ASSERT_EQ(Mismatch(), "") << "after the restart, at " << t << " s";
  }
}

}  // namespace
}  // namespace buffet_test

namespace buffet_test {
namespace {

TEST_F(BuffetSave, RestoreFillsTheSavedCountFromTheEarliestFreePlacesAndDropsWhatTheStageCannotHold) {
  Build();
  OpenChef(1);
  OpenChef(2);
  OpenTable(1);
  const int32_t sushi = int32_t(PickupObjectType::Sushi06);
  ud->SetBuffetCustomerCount(3);
  ud->SetBuffetLineFoodList(4, {sushi, sushi});   // chef 2's counter place
  ud->SetBuffetLineFoodList(6, {sushi});          // chef 3 is closed: nobody can stand there
  ud->SetBuffetTableFoodList(2, {sushi});         // a chair of the open table
  ud->AddSushibarCustomer(2, 12);
  ud->SetBuffetTableFoodList(7, {sushi});         // a chair of the closed table
  ud->AddSushibarCustomer(7, 30);
  ud->SetBuffetFoodCount(1, 9);                   // more than the counter holds
  Build();

  EXPECT_EQ(Tray(Chef(2)->GetBuffetLine(0)->GetCustomer()), (std::vector<int32_t>{sushi, sushi}));
  // The two without dishes on the earliest free places: W1, then A1.
  EXPECT_NE(Chef(1)->GetBuffetLine(1)->GetCustomer(), nullptr);
  EXPECT_NE(Chef(1)->GetBuffetLine(0)->GetCustomer(), nullptr);
  EXPECT_EQ(Chef(2)->GetBuffetLine(1)->GetCustomer(), nullptr);
  EXPECT_EQ(ud->BuffetCustomerCount(), 3);
  EXPECT_TRUE(ud->GetBuffetLineFoodList(6)->empty());
  CustomerContoller* seated = Chair(2)->Customer();
  ASSERT_NE(seated, nullptr);
  EXPECT_EQ(seated->PayMoney(), 12);
  EXPECT_EQ(seated->EatFoodMinimumCount(), 1);
  EXPECT_EQ(*ud->GetBuffetTableFoodList(2), std::vector<int32_t>{sushi});
  EXPECT_EQ(ud->GetSushibarCustomerList().at(1), 12) << "his bill so far stays saved";
  EXPECT_EQ(Chair(7)->Customer(), nullptr);
  EXPECT_TRUE(ud->GetBuffetTableFoodList(7)->empty());
  EXPECT_EQ(ud->GetSushibarCustomerList().at(6), -1);
  EXPECT_EQ(Chef(1)->BuffetStackCount(), BuffetStack::Capacity());
  EXPECT_EQ(ud->GetBuffetFoodCount(1), BuffetStack::Capacity());
}

}  // namespace
}  // namespace buffet_test
