// The first restaurant at work, measured one thing at a time: a whole frame, the trigger
// phase alone, and a whole headless game minute. Every measurement starts from the same saved
// game (made once per run by playing five minutes from a new save) and steps a fixed number of
// frames, so it measures the same restaurant however many runs the framework asks for.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

#include "app/autoplay/autoplayer.h"
#include "app/game_session.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/physics/physics.h"

namespace {

namespace fs = std::filesystem;
constexpr float kStep = eng::Time::kFixedStep;

void Play(app::GameSession& session, app::Autoplayer& autoplayer, int frames) {
  for (int i = 0; i < frames; ++i) {
    if (session.InGame()) autoplayer.Tick();
    session.Step(kStep, kStep);
  }
}

// The saved games live in one folder of this run, removed when it ends.
struct BenchRoot {
  fs::path dir = fs::temp_directory_path() / ("sushi-harbor-bench-" + std::to_string(getpid()));
  ~BenchRoot() {
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
};
const BenchRoot g_root;

fs::path BenchDir(const std::string& name) {
  fs::path dir = g_root.dir / name;
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir;
}

// Five game minutes in: stations open, workers hired, customers coming.
const fs::path& SavedGame() {
  static const fs::path file = [] {
    eng::LogCapture quiet;
    fs::path dir = BenchDir("saved");
    app::GameSession session(app::SessionOptions{SH_SOURCE_ASSETS, dir, 1, true});
    session.Start();
    app::Autoplayer autoplayer(session.scene());
    Play(session, autoplayer, 5 * 60 * 60);
    session.Quit();
    return dir / "prefs.json";
  }();
  return file;
}

// The saved game loaded into a fresh session, with ten seconds played so that the restored
// customers are walking and eating again.
struct Restaurant {
  eng::LogCapture quiet;
  std::unique_ptr<app::GameSession> session;
  std::unique_ptr<app::Autoplayer> autoplayer;

  Restaurant() {
    fs::path dir = BenchDir("run");
    fs::copy_file(SavedGame(), dir / "prefs.json");
    session = std::make_unique<app::GameSession>(app::SessionOptions{SH_SOURCE_ASSETS, dir, 1, true});
    session->Start();
    autoplayer = std::make_unique<app::Autoplayer>(session->scene());
    Play(*session, *autoplayer, 10 * 60);
  }
  void Count(benchmark::State& state) {
    eng::Scene& scene = session->scene();
    const auto& physics = scene.physics();
    state.counters["objects"] = double(scene.ObjectCount());
    state.counters["triggers"] = double(physics.TriggerCount());
    state.counters["characters"] = double(physics.CharacterCount());
    state.counters["pairs"] = double(physics.TriggerCount() * physics.CharacterCount());
  }
};

// One frame of the whole game: input, triggers, every update, timed callbacks, the save.
void BM_FirstRestaurantFrame(benchmark::State& state) {
  Restaurant r;
  for (auto _ : state) {
    r.autoplayer->Tick();
    r.session->Step(kStep, kStep);
  }
  r.Count(state);
}
BENCHMARK(BM_FirstRestaurantFrame)->Unit(benchmark::kMicrosecond)->Iterations(600);

// The trigger phase on its own, the world held still: every volume against every character
// near it. Held still, it reports its contacts once and then confirms them.
void BM_TriggerPhase(benchmark::State& state) {
  Restaurant r;
  eng::Physics& physics = r.session->scene().physics();
  for (auto _ : state) physics.Step();
  r.Count(state);
}
BENCHMARK(BM_TriggerPhase)->Unit(benchmark::kMicrosecond)->Iterations(2000);

// A whole game minute at the fixed step, from the same saved game every time.
void BM_HeadlessMinute(benchmark::State& state) {
  std::unique_ptr<Restaurant> r;
  for (auto _ : state) {
    state.PauseTiming();
    r.reset();
    r = std::make_unique<Restaurant>();
    state.ResumeTiming();
    Play(*r->session, *r->autoplayer, 60 * 60);
  }
  r->Count(state);
}
BENCHMARK(BM_HeadlessMinute)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
