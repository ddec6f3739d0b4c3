// How long one headless frame of the first restaurant takes while it is busy: customers,
// workers, the belt and the autoplayer all at work.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "app/autoplay/autoplayer.h"
#include "app/game_session.h"
#include "engine/core/log.h"
#include "engine/core/time.h"

namespace {

void BM_BusyRestaurantFrame(benchmark::State& state) {
  eng::LogCapture quiet;
  app::GameSession session(app::SessionOptions{SH_SOURCE_ASSETS, "", 1, true});
  session.Start();
  app::Autoplayer autoplayer(session.scene());
  const float dt = eng::Time::kFixedStep;
  // Five game minutes in: stations open, customers eating, workers hired.
  for (int i = 0; i < 5 * 60 * 60; ++i) {
    if (session.InGame()) autoplayer.Tick();
    session.Step(dt, dt);
  }
  for (auto _ : state) {
    autoplayer.Tick();
    session.Step(dt, dt);
  }
  state.counters["objects"] = double(session.scene().ObjectCount());
}
BENCHMARK(BM_BusyRestaurantFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
