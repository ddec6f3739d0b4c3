// The saved queue, chairs and counter list follow the customers in the world, frame by frame.
#include "customers_fixture.h"

using namespace game;

namespace customers_test {
namespace {

using SaveConsistency = CustomerWorld;

TEST_F(SaveConsistency, SavedQueueChairsAndCounterListMatchTheWorldAtEveryFrame) {
  Layout layout;
  layout.waiting = {{0, 0, 4}, {0, 0, 6}};        // three places
  layout.counter = {{6, 0, 0}, {6, 0, 1}};        // two places
  layout.chairs = 5;                              // five to seven customers at once
  Build(layout, true);
  stage->SushibarLv = 1;  // two dishes each
  npc->m_generateTime = {0.3f, 1.2f};
  UserDataManager* ud = UserDataManager::instance();
  const float dt = 1.0f / 60.0f;
  float feedTimer = 0, payTimer = 0;
  int frames = 0, mostQueued = 0, turnedAway = 0;
  std::vector<eng::Ref<CustomerContoller>> seenLeaving;
  for (float t = 0; t < 150; t += dt) {
    // The eating area closes for a while so that the queue fills and turns people away, and
    // the cashier is away for a while so that the counter queue fills up.
    stage->SushibarOpen = t < 30 || t > 50;
    if (stage->SushibarOpen && (t > 50 && t < 50 + dt)) paths->EnterSushibar();
    if ((feedTimer += dt) > 1.5f) {
      feedTimer = 0;
      FeedChairs(t < 90 ? PickupObjectType::Sushi01 : PickupObjectType::Sushi05);
    }
    const bool cashier = t < 60 || t > 80;
    if (cashier && counter->CurrentPayCustomer() && (payTimer += dt) > 1.0f) {
      payTimer = 0;
      counter->CompletePay();
    }
    scene.Step(dt);
    ++frames;

    const std::vector<CustomerContoller*> world = InUse();
    ASSERT_EQ(ud->WaitCustomerCount(), InQueue(world)) << "at " << t << " s";
    mostQueued = std::max(mostQueued, ud->WaitCustomerCount());
    const auto& chairList = ud->GetSushibarCustomerList();
    for (ChairSeat* chair : Chairs()) {
      const size_t i = size_t(chair->No() - 1);
      const int32_t saved = i < chairList.size() ? chairList[i] : -1;
      const CustomerContoller* c = chair->Customer();
      ASSERT_EQ(saved, c ? c->PayMoney() : -1) << "chair " << chair->No() << " at " << t << " s";
    }
    std::vector<int32_t> bills;
    for (CustomerContoller* c : world) {
      if (c->CustomerState() == CustomerState::Pay) bills.push_back(c->PayMoney());
      if (c->CustomerState() == CustomerState::Leave && c->PayMoney() == 0 &&
          std::none_of(seenLeaving.begin(), seenLeaving.end(), [c](auto& r) { return r.get() == c; })) {
        seenLeaving.emplace_back(c);
        ++turnedAway;
      }
    }
    std::vector<int32_t> saved = ud->GetWaitCounterCustomerList();
    std::sort(bills.begin(), bills.end());
    std::sort(saved.begin(), saved.end());
    ASSERT_EQ(saved, bills) << "at " << t << " s";
  }
  // The run went through every situation the checks are about.
  EXPECT_GE(game::Stats().customersServed, 5);
  EXPECT_GE(mostQueued, 3);
  EXPECT_GT(turnedAway, 0);
  EXPECT_GT(frames, 0);
}

}  // namespace
}  // namespace customers_test
