/*
 * Builds a small asset tree with one clip and a few prefabs, then checks which sound names
 * CheckSounds reports, in what order and under which path.
 */
#include "app/sound_check.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>

TEST(SoundCheck, NamesEverySoundWithoutAClip) {
  auto dir = std::filesystem::temp_directory_path() / ("sh-sound-check-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir / "audio");
  std::filesystem::create_directories(dir / "prefabs");
  // Four bytes are enough for the clip to count as present.
  std::ofstream(dir / "audio" / "Cash.wav") << "RIFF";
  // Found at any depth, overrides included; an empty name is silence; start offsets are numbers.
  std::ofstream(dir / "prefabs" / "counter.json") << R"({"components": [
      {"type": "CounterSeat", "m_audio": "Cash", "m_audioStartTime": 0.1},
      {"type": "Pile", "m_audioStack": "Drop"}],
    "children": [{"prefab": "x.json", "overrides": {"Seat": {"m_audio": "../prefs"}}},
                 {"components": [{"type": "PathController", "m_audio": ""}]}]})";
  // A file that does not parse adds no entry to the problems, so the count below stays at three.
  std::ofstream(dir / "prefabs" / "broken.json") << "{";
  // The list holds names used from code: Cash has its clip, while Coin is reported under "code",
  // after the prefabs.
  std::vector<std::string> problems = app::CheckSounds(dir, {"Cash", "Coin"});
  std::filesystem::remove_all(dir);
  ASSERT_EQ(problems.size(), 3u) << ::testing::PrintToString(problems);
  // Keys are walked in name order: "children" before "components".
  EXPECT_EQ(problems[0].rfind("prefabs/counter.json /children/0/overrides/Seat/m_audio: sound \"../prefs\" is not a clip name", 0), 0u)
      << problems[0];
  EXPECT_EQ(problems[1].rfind("prefabs/counter.json /components/1/m_audioStack: sound \"Drop\" has no clip", 0), 0u)
      << problems[1];
  EXPECT_EQ(problems[2].rfind("code: sound \"Coin\" has no clip", 0), 0u) << problems[2];
}
