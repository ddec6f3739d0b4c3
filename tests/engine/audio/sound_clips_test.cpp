#include "engine/audio/sound_clips.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

#include "engine/audio/openal_sound_service.h"
#include "engine/audio/sound_service.h"
#include "engine/core/log.h"

TEST(SoundClips, NamesStayInsideTheAudioFolder) {
  struct Case {
    const char* name;
    bool valid;
  } cases[] = {
      {"Cash", true},        {"Ui/Button", true},  {"Pay_Tick-2", true}, {"", false},
      {"../prefs", false},   {"/etc/passwd", false}, {"a//b", false},   {"a/", false},
      {"Cash.wav", false},   {"a b", false},       {"a\\b", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(eng::sound_clips::IsValidName(c.name), c.valid);
    EXPECT_EQ(eng::sound_clips::FileOf("/assets/audio", c.name).has_value(), c.valid);
  }
  EXPECT_EQ(*eng::sound_clips::FileOf("/assets/audio", "Ui/Button"), std::filesystem::path("/assets/audio/Ui/Button.wav"));
}

TEST(SoundClips, ListsTheWavFilesByName) {
  const auto dir = std::filesystem::path(testing::TempDir()) / "sound_clips_list";
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir / "Ui");
  for (const char* f : {"Cash.wav", "Ui/Button.wav", "notes.txt", "bad name.wav"}) std::ofstream(dir / f) << "x";
  EXPECT_EQ(eng::sound_clips::List(dir), (std::vector<std::string>{"Cash", "Ui/Button"}));
  EXPECT_TRUE(eng::sound_clips::List(dir / "missing").empty());
}

TEST(CapturingSoundService, RecordsWhatWouldPlayUnlessMuted) {
  eng::CapturingSoundService s;
  s.Play("Cash", 0.1f);
  s.SetMuted(true);
  s.Play("Drop");
  s.SetMuted(false);
  s.Play("Drop");
  s.Stop("Washing");
  ASSERT_EQ(s.played.size(), 2u);
  EXPECT_EQ(s.played[0].clip, "Cash");
  EXPECT_FLOAT_EQ(s.played[0].startOffset, 0.1f);
  EXPECT_EQ(s.Count("Drop"), 1);
  EXPECT_EQ(s.stopped, std::vector<std::string>{"Washing"});
}

namespace {
// OpenAL Soft reads its drivers and configuration once per process, so each test of the real
// backend runs in a process of its own (gtest re-runs the binary for it), with the
// environment it sets up there.
template <typename Body>
void InFreshProcess(Body body) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        body();
        std::exit(testing::Test::HasFailure() ? 1 : 0);
      },
      testing::ExitedWithCode(0), "");
}

// ALSOFT_DRIVERS naming no driver that exists stands for a machine without a sound card,
// whatever this machine has.
void SilentWithoutADevice() {
  setenv("ALSOFT_DRIVERS", "no-such-driver", 1);
  eng::LogCapture log;
  {
    eng::OpenAlSoundService s(std::filesystem::path(SH_SOURCE_ASSETS) / "audio");
    EXPECT_FALSE(s.HasDevice());
    s.Play("Cash", 0.1f);
    s.Play("NoSuchClip");
    s.Stop("Washing");
    s.SetMuted(true);
    EXPECT_TRUE(s.Muted());
  }
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_EQ(log.Lines()[0].level, eng::LogLevel::Info);
  EXPECT_NE(log.Lines()[0].text.find("no audio output device"), std::string::npos);
}

// OpenAL Soft's "wave" driver stands in for a sound card and writes what it mixes to a file,
// so the real path can be heard by a test: a clip that plays is in the output.
void PlaysOnTheWaveDriver() {
  const auto dir = std::filesystem::path(testing::TempDir()) / "openal_wave_out";
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  const auto out = dir / "out.wav";
  std::ofstream(dir / "alsoft.conf") << "[general]\ndrivers = wave\nsample-type = int16\n[wave]\nfile = " << out.string() << "\n";
  setenv("ALSOFT_CONF", (dir / "alsoft.conf").c_str(), 1);
  setenv("ALSOFT_DRIVERS", "wave", 1);
  const auto audio = std::filesystem::path(SH_SOURCE_ASSETS) / "audio";
  bool heard = false;
  {
    eng::OpenAlSoundService s(audio);
    ASSERT_TRUE(s.HasDevice());
    EXPECT_EQ(s.LoadedClips(), eng::sound_clips::List(audio).size());
    s.Play("Enter");
    // The driver mixes in real time on its own thread; look at what it wrote until the
    // chime shows up (a second of sound), giving up after a generous while.
    for (int i = 0; i < 100 && !heard; ++i) {
      usleep(50000);
      std::ifstream f(out, std::ios::binary);
      std::string bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
      std::size_t data = bytes.find("data");
      if (data == std::string::npos) continue;
      for (std::size_t k = data + 8; k + 1 < bytes.size() && !heard; k += 2)
        heard = std::abs(int(std::int16_t(std::uint8_t(bytes[k]) | std::uint8_t(bytes[k + 1]) << 8))) > 1000;
    }
  }
  EXPECT_TRUE(heard) << "no sound in " << out;
}

}  // namespace

TEST(OpenAlSoundService, WithoutADeviceItIsSilentAndSaysSoOnce) { InFreshProcess(SilentWithoutADevice); }
TEST(OpenAlSoundService, PlaysLoadedClipsOnTheDevice) { InFreshProcess(PlaysOnTheWaveDriver); }
