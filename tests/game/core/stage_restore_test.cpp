// A stage saved mid-play comes back with the same customers, dishes, ingredients and money,
// and what it cannot hold leaves the save.
#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "../characters/customers/customers_fixture.h"
#include "game/core/stage_restore.h"
#include "game/items/money_object_stack.h"
#include "game/stations/chef_seat.h"
#include "game/stations/cook_object_stack.h"
#include "game/sushibar/sushibar_conveyor.h"
#include "game/sushibar/sushibar_conveyor_belt.h"

using namespace game;

namespace {

using customers_test::Route;
using nlohmann::json;
using stagejson::Node;
using stagejson::Zone;

// One conveyor bar of two segments (four chairs and a chef each), two counters with their
// money piles (the first serves the counter queue), and an entrance queue and a counter queue
// of four places each.
json RestoreStage() {
  auto chairs = [](int seg) {
    json list = json::array();
    for (int i = 1; i <= 4; ++i) list.push_back("Bar/Segment_0" + std::to_string(seg) + "/Chair_0" + std::to_string(i));
    return list;
  };
  auto open = [&](int seg) {
    const std::string s = "Segment_0" + std::to_string(seg);
    return Node("BarOpen" + std::to_string(seg),
                {{{"type", "SushibarInteraction"}, {"m_no", seg}, {"m_sushibarNo", 1}, {"m_sushibar", "Bar"},
                  {"m_sushibarUpgradeLv", seg}, {"m_openObject", "Bar/" + s}, {"m_chefSeat", "Bar/" + s + "/ChefSeat"},
                  {"m_chairs", chairs(seg)}}});
  };
  json allChairs = chairs(1);
  for (auto& c : chairs(2)) allChairs.push_back(c);
  json routes = json::array({Route("Waiting", {{0, 0, 4}, {0, 0, 7}}), Route("Counter", {{6, 0, 0}, {6, 0, 3}}),
                             Route("Entrance", {{0, 0, 16}, {0, 0, 10}}),
                             Route("WorkerEntrance", {{10, 0, 16}, {10, 0, 10}})});
  json stage = {{"type", "Stage"},
                {"pathController", "Paths"},
                {"sushibars", {"Bar"}},
                {"chefSeats", {"Bar/Segment_01/ChefSeat", "Bar/Segment_02/ChefSeat"}},
                {"chairSeats", allChairs},
                {"payToOpenList", {"ZBar1", "ZBar2", "ZCounter", "ZCounter2"}},
                {"interactionList", {"BarOpen1", "BarOpen2", "CounterOpen", "CounterOpen2"}},
                {"eatFoodCount", {{2, 3}}}};
  json surface = {{"type", "NavMeshSurface"}, {"floors", {{{"center", {0, 0, 0}}, {"size", {40, 40}}}}}};
  return Node("RestoreStage", {stage, surface},
              {{{"prefab", "prefabs/sushibar/conveyor_bar.json"}, {"name", "Bar"}, {"position", {-4, 0, -6}}},
               open(1), open(2), Zone("ZBar1", 1, "BarOpen1"), Zone("ZBar2", 2, "BarOpen2"),
               {{"prefab", "prefabs/stations/counter.json"}, {"name", "Counter"}, {"position", {8, 0, 0}}},
               Node("CounterOpen", {{{"type", "ObjectInteractionCounter"}, {"m_no", 3}, {"m_counterUpgradeLv", 1},
                                     {"m_counterSeat", "Counter"}}}),
               Zone("ZCounter", 3, "CounterOpen"),
               {{"prefab", "prefabs/stations/counter.json"}, {"name", "Counter2"}, {"position", {8, 0, 4}}},
               Node("CounterOpen2", {{{"type", "ObjectInteractionCounter"}, {"m_no", 4}, {"m_counterUpgradeLv", 2},
                                      {"m_counterSeat", "Counter2"}}}),
               Zone("ZCounter2", 4, "CounterOpen2"),
               Node("Paths",
                    {{{"type", "PathController"},
                      {"m_watingRoute", {"Paths/Waiting"}},
                      {"m_watingCounterRoute", {"Paths/Counter"}},
                      {"m_customerVisitRoutes", {"Paths/Entrance"}},
                      {"m_workerVisitRoutes", {"Paths/WorkerEntrance"}}}},
                    routes)});
}

class StageRestore : public StageFixture {
 protected:
  StageRestore() {
    GameManager::instance()->Mode = Mode::Default;
    // A stage whose counter and first bar segment have been bought, saved and loaded again.
    Load();
    ud = UserDataManager::instance();
    ud->SetOpenInteraction(1);
    ud->SetOpenInteraction(3);
    Load();
  }

  // Loads the stage as the game does when it travels or starts: every pooled item and
  // character goes back, the old stage goes, the save is read again from the store and the
  // new stage is built and initialised, its saved contents restored.
  void Load() {
    PickupObjectManager::instance()->Clear();
    NPCGenerateManager::instance()->Clear();
    if (stage) scene.DestroyImmediate(stage->gameObject());
    PickupObjectManager::instance()->Load([] {});
    UseProgress({});
    stage = LoadStage(RestoreStage());
    RestoreStageContents(*stage);
    NPCGenerateManager::instance()->GenerateNPC = false;
  }

  eng::GameObject* Find(const std::string& path) const {
    eng::Transform* t = stage->gameObject()->transform().Find(path);
    return t ? t->gameObject() : nullptr;
  }
  ChairSeat* Chair(int no) const { return stage->chairSeats[size_t(no - 1)].get(); }
  CookObjectStack* CookPile(int seg) const {
    return dynamic_cast<CookObjectStack*>(stage->chefSeats[size_t(seg - 1)]->InputStack());
  }
  MoneyObjectStack* MoneyPile() const { return stage->Counter(1)->MoneyStack(); }
  Sushibar_ConveyorBelt* Belt() const {
    return Find("Bar")->GetComponent<Sushibar_Conveyor>()->m_sushibarRail.get();
  }
  std::vector<int32_t> KindsOnBelt() const {
    std::vector<int32_t> out;
    Sushibar_ConveyorBelt* belt = Belt();
    for (int i = 0; i < belt->PlateCount(); ++i)
      if (belt->PlateAt(i)->HasDish()) out.push_back(int32_t(belt->PlateAt(i)->SushiType()));
    std::sort(out.begin(), out.end());
    return out;
  }
  std::vector<int32_t> SavedFood() const {
    std::vector<int32_t> out = ud->GetFoodList();
    std::sort(out.begin(), out.end());
    return out;
  }
  // Bills of the customers in the world, seat by seat: chairs 1 ... 8 (−1 for an empty
  // chair), then the queue and the counter queue front first (−1 for an empty place).
  struct World {
    std::vector<int32_t> chairs, queue, counter;
    bool operator==(const World&) const = default;
    friend void PrintTo(const World& w, std::ostream* os) {
      *os << "chairs " << ::testing::PrintToString(w.chairs) << " queue " << ::testing::PrintToString(w.queue)
          << " counter " << ::testing::PrintToString(w.counter);
    }
  };
  World Customers() const {
    World w;
    for (auto& c : stage->chairSeats) w.chairs.push_back(c->Customer() ? c->Customer()->PayMoney() : -1);
    for (auto& p : stage->PathManager()->WaitingLines()) w.queue.push_back(p->Customer() ? p->Customer()->PayMoney() : -1);
    for (auto& p : stage->PathManager()->CounterWaitingLines())
      w.counter.push_back(p->Customer() ? p->Customer()->PayMoney() : -1);
    return w;
  }
  size_t CustomersInUse() const {
    size_t n = 0;
    for (auto& r : NPCGenerateManager::instance()->UseList())
      if (r.get()) ++n;
    return n;
  }

  // What play leaves in the save mid-way: two customers eating on chairs 1 and 3, one
  // waiting to be let in, two queueing to pay, three dishes on the belt, two fish at the
  // first chef and five bundles on the counter.
  void SaveMidPlay() {
    ud->AddSushibarCustomer(1, 15);
    ud->AddSushibarCustomer(3, 8);
    ud->SetWaitCustomerCount(1);
    ud->AddWaitCounterCustomer(30);
    ud->AddWaitCounterCustomer(12);
    for (auto kind : {PickupObjectType::Sushi01, PickupObjectType::Sushi02, PickupObjectType::Sushi01})
      ud->AddFood(int32_t(kind));
    ud->AddCookIngredientsCount(int32_t(PickupObjectType::Fish01));
    ud->AddCookIngredientsCount(int32_t(PickupObjectType::Fish01));
    ud->SetMoneyStack(5);
  }

  Stage* stage = nullptr;
  UserDataManager* ud = nullptr;
};

TEST_F(StageRestore, AStageSavedMidPlayComesBackWithTheSameContents) {
  SaveMidPlay();
  Load();

  const World expected{{15, -1, 8, -1, -1, -1, -1, -1}, {0, -1, -1, -1}, {30, 12, -1, -1}};
  EXPECT_EQ(Customers(), expected);
  EXPECT_EQ(CustomersInUse(), 5u);
  EXPECT_EQ(Chair(1)->Customer()->CustomerState(), CustomerState::Eat);
  EXPECT_TRUE(Chair(1)->Sit());
  EXPECT_EQ(stage->PathManager()->WaitingLines()[0]->Customer()->CustomerState(), CustomerState::Visit);
  EXPECT_EQ(stage->PathManager()->CounterWaitingLines()[0]->Customer()->CustomerState(), CustomerState::Pay);
  // The front payer is announced to the counter.
  EXPECT_EQ(stage->Counter(1)->CurrentPayCustomer(), stage->PathManager()->CounterWaitingLines()[0]->Customer());
  const std::vector<int32_t> dishes{int32_t(PickupObjectType::Sushi01), int32_t(PickupObjectType::Sushi01),
                                    int32_t(PickupObjectType::Sushi02)};
  EXPECT_EQ(KindsOnBelt(), dishes);
  EXPECT_EQ(CookPile(1)->StackCount(), 2);
  EXPECT_EQ(MoneyPile()->StackCount(), 5);

  // The save still says exactly this, so loading once more gives the same world again.
  EXPECT_EQ(SavedFood(), dishes);
  EXPECT_EQ(ud->WaitCustomerCount(), 1);
  EXPECT_EQ(ud->GetWaitCounterCustomerList(), (std::vector<int32_t>{30, 12}));
  Load();
  EXPECT_EQ(Customers(), expected);
  EXPECT_EQ(KindsOnBelt(), dishes);
  EXPECT_EQ(CookPile(1)->StackCount(), 2);
  EXPECT_EQ(MoneyPile()->StackCount(), 5);
}

// Every payment lands on the pile of the counter that serves the queue, and the stage saves
// one count for them: a second counter bought beside it must not show the same bundles again.
TEST_F(StageRestore, TheSavedBundlesComeBackOnTheCounterThatTookThem) {
  ud->SetOpenInteraction(4);
  ud->SetMoneyStack(5);
  Load();
  ASSERT_TRUE(stage->Counter(2)->gameObject()->activeInHierarchy()) << "the second counter is bought";
  EXPECT_EQ(MoneyPile()->StackCount(), 5);
  EXPECT_EQ(stage->Counter(2)->MoneyStack()->StackCount(), 0);
  EXPECT_EQ(ud->MoneyStack(), 5);
}

TEST_F(StageRestore, RestoringTwiceAddsNothing) {
  SaveMidPlay();
  Load();
  RestoreStageContents(*stage);
  EXPECT_EQ(CustomersInUse(), 5u);
  EXPECT_EQ(KindsOnBelt().size(), 3u);
  EXPECT_EQ(CookPile(1)->StackCount(), 2);
}

TEST_F(StageRestore, GroupBStartsEmptyAndKeepsTheSave) {
  SaveMidPlay();
  GameManager::instance()->Mode = Mode::B;
  Load();
  EXPECT_EQ(CustomersInUse(), 0u);
  EXPECT_TRUE(KindsOnBelt().empty());
  EXPECT_EQ(CookPile(1)->StackCount(), 0);
  EXPECT_EQ(ud->GetSushibarCustomerList()[0], 15);
  EXPECT_EQ(ud->WaitCustomerCount(), 1);
  EXPECT_EQ(ud->GetWaitCounterCustomerList().size(), 2u);
  EXPECT_EQ(ud->GetFoodList().size(), 3u);
}

TEST_F(StageRestore, SavedListsLongerThanTheStageAreCutToWhatItHolds) {
  // Chairs 5 ... 8 belong to the segment not bought; chairs 9 and 10 do not exist.
  for (int no : {1, 2, 5, 9, 10}) ud->AddSushibarCustomer(no, 10 + no);
  ud->SetWaitCustomerCount(7);
  for (int32_t bill : {30, 12, 44, 7, 9}) ud->AddWaitCounterCustomer(bill);
  for (int i = 0; i < 60; ++i) ud->AddFood(int32_t(PickupObjectType::Sushi03));
  ud->AddFood(int32_t(PickupObjectType::Fish01));  // not a dish at all
  for (int i = 0; i < 40; ++i) ud->AddCookIngredientsCount(int32_t(PickupObjectType::Fish02));
  Load();

  const World expected{{11, 12, -1, -1, -1, -1, -1, -1}, {0, 0, 0, 0}, {30, 12, 44, 7}};
  EXPECT_EQ(Customers(), expected);
  EXPECT_EQ(CustomersInUse(), 10u);
  const auto& chairs = ud->GetSushibarCustomerList();
  for (size_t i = 2; i < chairs.size(); ++i) EXPECT_EQ(chairs[i], -1) << "chair " << i + 1;
  EXPECT_EQ(ud->WaitCustomerCount(), 4);
  EXPECT_EQ(ud->GetWaitCounterCustomerList(), (std::vector<int32_t>{30, 12, 44, 7}));

  // Every plate of the belt carries a dish, and the save lists exactly those.
  Sushibar_ConveyorBelt* belt = Belt();
  EXPECT_EQ(int(KindsOnBelt().size()), belt->PlateCount());
  EXPECT_EQ(SavedFood(), KindsOnBelt());

  // The pile never holds more than its room; the save counts what it holds.
  CookObjectStack* pile = CookPile(1);
  EXPECT_LE(pile->StackCount(), CookObjectStack::Capacity());
  EXPECT_GT(pile->StackCount(), 0);
  EXPECT_EQ(CookPile(2)->StackCount(), 0);
  EXPECT_EQ(ud->GetCookIngredientsTypeCount()[0], pile->StackCount());

  // Loading again restores the trimmed save as it is.
  const int fish = pile->StackCount();
  Load();
  EXPECT_EQ(Customers(), expected);
  EXPECT_EQ(SavedFood(), KindsOnBelt());
  EXPECT_EQ(CookPile(1)->StackCount(), fish);
}

}  // namespace
