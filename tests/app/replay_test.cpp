// A session played through the window's fixed-step loop and recorded replays to the same game
// headless and at any drawn frame rate.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <stdexcept>
#include <fstream>

#include "app/autoplay/autoplayer.h"
#include "app/game_session.h"
#include "app/game_stepper.h"
#include "engine/core/fixed_step.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/input/input_recording.h"
#include "game/core/play_stats.h"
#include "game/save/user_data_manager.h"

namespace {

// What two plays must agree on; the frame count also catches a replay that ran one step more or
// fewer but ended with the same level and money.
struct Outcome {
  int level = 0;
  int64_t money = 0;
  int64_t served = 0;
  long long frames = 0;
  bool operator==(const Outcome& o) const {
    return level == o.level && money == o.money && served == o.served && frames == o.frames;
  }
};
// gtest finds this by argument lookup and prints both outcomes when a comparison fails.
std::ostream& operator<<(std::ostream& os, const Outcome& o) {
  return os << "level " << o.level << ", money " << o.money << ", served " << o.served << ", frames "
            << o.frames;
}

constexpr double kGameSeconds = 200;

// Runs a session the way the window does: drawn frames of 1/fps real seconds, each running the
// fixed steps it owes. fps 0: headless, one step after another.
Outcome Play(double fps, eng::InputRecording* record, const eng::InputRecording* replay) {
  eng::LogCapture quiet;
  // A replay takes the recorded seed, since the same input on another seed would not lead to the
  // same game.
  const uint64_t seed = replay ? replay->seed : 5;
  app::GameSession session(app::SessionOptions{SH_SOURCE_ASSETS, "", seed, true});
  // The stats outlive a session, so they are cleared here; otherwise the customers served in an
  // earlier Play would be added to this one's count.
  game::Stats() = game::PlayStats{};
  // The recorded preferences go in before Start, so the replayed session starts from the stored
  // values the recorded one had.
  if (replay)
    for (const auto& [key, value] : replay->prefs) session.env().env().prefs->SetString(key, value);
  app::GameStepper stepper(session, replay ? replay->step : double(eng::Time::kFixedStep));
  // The preferences are copied before Start, while they are still the starting state and not
  // something play has changed.
  if (record) {
    record->seed = seed;
    record->prefs = session.env().env().prefs->All();
    stepper.Record(record);
  }
  session.Start();
  app::Autoplayer autoplayer(session.scene());
  // Input comes either from the recording or from the autoplayer, never both.
  if (replay) stepper.Replay(replay);
  else stepper.SetAutoplayer(&autoplayer);
  // A replay ends where its recording does, while a fresh play ends at kGameSeconds of scene time,
  // so neither depends on the frame rate.
  auto done = [&] {
    return replay ? stepper.ReplayDone() : session.scene().time().time >= kGameSeconds;
  };
  if (fps <= 0) {
    while (!done()) stepper.StepOnce();
  } else {
    eng::FixedStepClock clock(stepper.step());
    while (!done()) {
      const int steps = clock.Advance(1.0 / fps);
      // One drawn frame can owe several steps, so the end is tested before each of them; testing
      // once per frame would let slow frame rates run past the end and change the frame count.
      for (int i = 0; i < steps && !done(); ++i) stepper.StepOnce();
    }
  }
  if (record) stepper.FinishRecording();
  game::UserDataManager* ud = game::UserDataManager::instance();
  return Outcome{ud->StageLv(), ud->Money(), game::Stats().customersServed, session.scene().time().frameCount};
}

TEST(Replay, ARecordedSessionReplaysToTheSameGameHeadlessAndAtAnyFrameRate) {
  eng::InputRecording recording;
  const Outcome played = Play(60, &recording, nullptr);
  ASSERT_GT(played.level, 1) << "the autoplayer should get somewhere in " << kGameSeconds << " s";
  // Guards against a recording with hardly any input, which would replay equally without proving
  // much.
  ASSERT_GT(recording.entries.size(), 100u);

  // Through the file, as a bug report travels.
  auto file = std::filesystem::temp_directory_path() / ("sh-replay-" + std::to_string(::getpid()) + ".jsonl");
  recording.Save(file);
  const eng::InputRecording loaded = eng::InputRecording::Load(file);
  std::filesystem::remove(file);
  ASSERT_EQ(loaded.entries.size(), recording.entries.size());

  EXPECT_EQ(Play(0, nullptr, &loaded), played) << "headless";
  for (double fps : {30.0, 60.0, 144.0}) EXPECT_EQ(Play(fps, nullptr, &loaded), played) << fps << " fps";
}

TEST(Replay, AFaultyRecordingIsNamedWithItsLine) {
  const auto dir = std::filesystem::temp_directory_path() / ("sh-replay-bad-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const std::string head =
      R"({"format":"sushi-harbor input","version":1,"seed":1,"step":0.0166,"stage":-1,"steps":10})";
  const struct {
    const char* name;
    std::string text;
    const char* fragment;
  } cases[] = {
      {"empty", "", "empty"},
      {"other", "{\"a\":1}\n", "line 1: not an input recording"},
      {"version", R"({"format":"sushi-harbor input","version":9})" "\n", "version 9"},
      {"phase", head + "\n" + R"({"step":1,"touch":0,"phase":"Hover","at":[1,2]})" "\n", "line 2: unknown touch phase"},
      {"order", head + "\n" + R"({"step":5,"keyDown":"W"})" "\n" R"({"step":2,"keyUp":"W"})" "\n", "line 3: entries out of step order"},
      {"late", head + "\n" + R"({"step":11,"keyDown":"W"})" "\n", "line 2: entry after the recorded end"},
      {"json", head + "\n{\"step\":\n", "line 2"},
  };
  for (const auto& c : cases) {
    auto file = dir / (std::string(c.name) + ".jsonl");
    // The temporary stream closes at the end of this statement, so the text is on disk before Load
    // reads it.
    std::ofstream(file) << c.text;
    try {
      eng::InputRecording::Load(file);
      ADD_FAILURE() << c.name << " was accepted";
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find(c.fragment), std::string::npos) << c.name << ": " << e.what();
      EXPECT_NE(std::string(e.what()).find(file.string()), std::string::npos) << e.what();
    }
  }
  std::filesystem::remove_all(dir);
}

TEST(FixedStepClock, CarriesTheRemainderAndDropsTheDebtOfAStall) {
  eng::FixedStepClock clock(0.01, 5);
  int total = 0;
  // Each frame owes 3.33 steps of 0.01 s, run as 3, 3, then 4 as the remainder adds up. Rounding
  // may leave the last step just short, hence 99 or 100.
  for (int i = 0; i < 30; ++i) total += clock.Advance(1.0 / 30.0);  // 1 s at 30 fps
  EXPECT_GE(total, 99);
  EXPECT_LE(total, 100);
  // Ten seconds owe 1000 steps, but the second constructor argument caps one call at 5.
  EXPECT_EQ(clock.Advance(10.0), 5) << "a stall runs only the cap";
  EXPECT_EQ(clock.Advance(0.0), 0) << "and forgets the rest";
  EXPECT_EQ(clock.Advance(0.004), 0);
  // 0.004 carried over plus 0.007 makes 0.011, enough for one step.
  EXPECT_EQ(clock.Advance(0.007), 1);
}

}  // namespace
