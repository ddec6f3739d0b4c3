// Customer spawning: the head count from the customer-count table, the spawn timer, the VIP timer.
#include "customers_fixture.h"

using namespace game;

namespace customers_test {
namespace {

using NPCGenerate = CustomerWorld;

Layout LongQueue(int chairs) {
  Layout l;
  l.chairs = chairs;
  l.waiting = {{0, 0, 4}, {0, 0, 9}};  // six places
  return l;
}

TEST_F(NPCGenerate, FirstCustomerComesOnTheFirstFrameAndTheHeadCountFollowsTheChairs) {
  // CustomerCount.csv: 2 chairs -> 2 to 4 (upper bound excluded), 5 chairs -> 5 to 8.
  const struct {
    int chairs, low, high;
  } cases[] = {{2, 2, 3}, {5, 5, 7}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.chairs);
    Build(LongQueue(c.chairs), true);
    npc->m_generateTime = {50, 50};
    StepSeconds(1.0f / 60.0f);
    EXPECT_EQ(npc->UseList().size(), 1u) << "the first spawn ignores m_generateTime";
    EXPECT_GE(npc->CurCustomerCount(), c.low);
    EXPECT_LE(npc->CurCustomerCount(), c.high);
    npc->Clear();
  }
}

TEST_F(NPCGenerate, SpawnsUpToTheHeadCountAndReplacesWhoWalksOut) {
  Build(LongQueue(2), true);
  stage->SushibarOpen = false;
  npc->m_generateTime = {0.5f, 0.5f};
  npc->m_customerCountRefreshTime = {1000, 1000};
  StepSeconds(1.0f / 60.0f);
  const size_t heads = size_t(npc->CurCustomerCount());
  StepSeconds(10);
  ASSERT_EQ(npc->UseList().size(), heads);
  StepSeconds(5);
  EXPECT_EQ(npc->UseList().size(), heads) << "attempts at the head count spawn nobody";
  CustomerContoller* leaving = InUse().front();
  leaving->LeaveRestaurant();
  ASSERT_TRUE(StepUntil([&] { return !leaving->gameObject()->activeSelf(); }, 30));
  EXPECT_EQ(npc->UseList().size(), heads - 1);
  ASSERT_TRUE(StepUntil([&] { return npc->UseList().size() == heads; }, 0.6f));
  EXPECT_EQ(npc->CacheCount(), 0u) << "the newcomer is the one who left";
}

TEST_F(NPCGenerate, CustomersArriveAsOftenOverTheSameTimeAtAnyFrameRate) {
  // An interval that is no whole number of frames at any of these steps: each arrival's
  // overshoot must count toward the next, or a coarse frame stretches every interval.
  Build(LongQueue(2), true);
  npc->m_generateTime = {0.34f, 0.34f};
  npc->m_customerCountRefreshTime = {1000, 1000};
  const float span = 12.0f;  // the 36th arrival falls at 11.9 s, the 37th at 12.24 s
  for (float step : {1.0f / 30.0f, 1.0f / 60.0f, 1.0f / 144.0f}) {
    SCOPED_TRACE(testing::Message() << "at 1/" << std::lround(1 / step) << " s");
    frameStep = step;
    npc->RefreshTime();
    int arrivals = 0;
    for (int f = 0, frames = int(std::lround(span / step)); f < frames; ++f) {
      Step();
      // Each newcomer is sent back at once, so the head count never holds anyone back.
      for (CustomerContoller* c : InUse()) {
        ++arrivals;
        npc->ReturnCustomerContoller(c);
      }
    }
    EXPECT_EQ(arrivals, 36);
  }
}

TEST_F(NPCGenerate, OneVIPIsDueAtATimeFromRefreshToRefresh) {
  Build(LongQueue(2), false);
  int arrivals = 0;
  VisitLine* at = nullptr;
  npc->onVIPArrival = [&](VisitLine& line) {
    ++arrivals;
    at = &line;
  };
  npc->GenerateNPC = true;
  EXPECT_GE(npc->VIPTime(), 60.0f);
  EXPECT_LE(npc->VIPTime(), 90.0f);
  StepSeconds(59);
  EXPECT_EQ(arrivals, 0);
  ASSERT_TRUE(StepUntil([&] { return arrivals == 1; }, 32));
  EXPECT_EQ(at, paths->GetRandomWorkerGenerate()) << "through a worker entrance";
  StepSeconds(120);
  EXPECT_EQ(arrivals, 1) << "no second VIP before the first has left";
  npc->RefreshVIPTime();
  StepSeconds(59);
  EXPECT_EQ(arrivals, 1);
  ASSERT_TRUE(StepUntil([&] { return arrivals == 2; }, 32));
}

}  // namespace
}  // namespace customers_test
