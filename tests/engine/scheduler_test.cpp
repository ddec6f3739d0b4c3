#include "engine/core/scene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

TEST(Scheduler, CallbackOfDestroyedOwnerNeverRuns) {
  eng::Scene scene;
  auto* owner = scene.CreateObject("owner");
  int runs = 0;
  scene.scheduler().Delay(owner, 0.5f, [&] { ++runs; });
  scene.Step(0.25f);
  scene.Destroy(owner);
  for (int i = 0; i < 10; ++i) scene.Step(0.25f);
  EXPECT_EQ(runs, 0);
}

TEST(Scheduler, CallbackOfPooledOwnerNeverRuns) {
  eng::Scene scene;
  auto* owner = scene.CreateObject("item");
  int runs = 0;
  scene.scheduler().Delay(owner, 0.1f, [&] { ++runs; });
  owner->InvalidateHandles();  // given back to its pool
  scene.Step(0.5f);
  EXPECT_EQ(runs, 0);
}

TEST(Scheduler, RunsAfterGameTimeOnceAndRespectsTimeScale) {
  eng::Scene scene;
  auto* owner = scene.CreateObject("owner");
  int runs = 0;
  scene.scheduler().Delay(owner, 1.0f, [&] { ++runs; });
  scene.time().timeScale = 0.5f;
  scene.Step(1.0f);
  EXPECT_EQ(runs, 0);
  scene.Step(1.0f);
  EXPECT_EQ(runs, 1);
  scene.Step(1.0f);
  EXPECT_EQ(runs, 1);
}

TEST(Scheduler, CallbackAddedByCallbackRunsNextFrameAndCancelWorks) {
  eng::Scene scene;
  std::vector<int> order;
  scene.scheduler().Delay(nullptr, 0, [&] {
    order.push_back(1);
    scene.scheduler().Delay(nullptr, 0, [&] { order.push_back(2); });
  });
  auto h = scene.scheduler().Delay(nullptr, 0, [&] { order.push_back(3); });
  scene.scheduler().Cancel(h);
  scene.Step(0.1f);
  EXPECT_EQ(order, (std::vector<int>{1}));
  scene.Step(0.1f);
  EXPECT_EQ(order, (std::vector<int>{1, 2}));
}

// A chain of delays, each asked for by the last one's callback, keeps its pace at any frame
// length: a link counts from the moment the last one fell due, not from the end of its frame,
// and links shorter than a frame run several to a frame.
TEST(Scheduler, AChainOfDelaysRunsAsManyLinksOverTheSameTimeAtAnyFrameLength) {
  const struct Case {
    float link;
    int links;  // links due within 12 s
  } cases[] = {{0.34f, 35}, {0.0123f, 975}, {1.0f, 12}};
  for (const Case& c : cases) {
    for (float step : {1.0f / 30.0f, 1.0f / 60.0f, 1.0f / 144.0f}) {
      SCOPED_TRACE(testing::Message() << c.link << " s links at 1/" << std::lround(1 / step) << " s");
      eng::Scene scene;
      auto* owner = scene.CreateObject("owner");
      int runs = 0;
      std::function<void()> link = [&] {
        ++runs;
        scene.scheduler().Delay(owner, c.link, link);
      };
      scene.scheduler().Delay(owner, c.link, link);
      for (int f = 0, frames = int(std::lround(12.0f / step)); f < frames; ++f) scene.Step(step);
      // The 1 s links fall on frame ends; float frame times may put the last one either side.
      if (c.link == 1.0f) EXPECT_NEAR(runs, c.links, 1);
      else EXPECT_EQ(runs, c.links);
    }
  }
}
