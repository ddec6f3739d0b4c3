#include "engine/core/scene.h"

#include <gtest/gtest.h>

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
