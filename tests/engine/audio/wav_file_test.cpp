/*
 * Builds small WAV files in memory and checks what DecodeWav makes of them. The helpers nest:
 * numbers become bytes, Chunk wraps a body with its id and size, and Riff puts the file header in
 * front, so a test can drop, reorder or spoil a single part. The last test reads the real clips
 * from the asset folder instead.
 */
#include "engine/audio/wav_file.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/audio/sound_clips.h"

namespace {

// Low byte first, as WAV stores numbers: 22050 is 0x5622 and becomes 22 56 00 00. The braces build
// the string character by character, so zero bytes are kept.
std::string U32(std::uint32_t v) {
  return {char(v & 0xff), char(v >> 8 & 0xff), char(v >> 16 & 0xff), char(v >> 24 & 0xff)};
}
std::string U16(std::uint16_t v) { return {char(v & 0xff), char(v >> 8)}; }

std::string Chunk(const std::string& id, const std::string& body) {
  std::string c = id + U32(std::uint32_t(body.size())) + body;
  // The pad is not counted in the size: "abc" states 3 but takes 4 bytes after its header.
  if (body.size() % 2) c += '\0';
  return c;
}
std::string Fmt(std::uint16_t format, std::uint16_t channels, std::uint32_t rate, std::uint16_t bits) {
  // Bytes per frame: 16-bit mono gives 2, so a rate of 22050 makes 44100 bytes per second.
  std::uint16_t align = std::uint16_t(channels * bits / 8);
  return Chunk("fmt ", U16(format) + U16(channels) + U32(rate) + U32(rate * align) + U16(align) + U16(bits));
}
std::string Riff(const std::string& chunks) { return "RIFF" + U32(std::uint32_t(4 + chunks.size())) + "WAVE" + chunks; }

}  // namespace

TEST(WavFile, DecodesMonoAndStereoPastOtherChunks) {
  // An odd-sized chunk before the data checks the pad byte is skipped.
  std::string pcm = U16(1000) + U16(uint16_t(-1000)) + U16(7) + U16(8);
  eng::WavSound mono = eng::DecodeWav(Riff(Fmt(1, 1, 22050, 16) + Chunk("LIST", "abc") + Chunk("data", pcm)), "a.wav");
  EXPECT_EQ(mono.channels, 1);
  EXPECT_EQ(mono.sampleRate, 22050);
  EXPECT_EQ(mono.bitsPerSample, 16);
  EXPECT_EQ(mono.Frames(), 4u);
  EXPECT_EQ(std::string(mono.pcm.begin(), mono.pcm.end()), pcm);

  eng::WavSound stereo = eng::DecodeWav(Riff(Fmt(1, 2, 8000, 8) + Chunk("data", "\x80\x80\x10\xf0")), "b.wav");
  EXPECT_EQ(stereo.Frames(), 2u);
  EXPECT_FLOAT_EQ(stereo.Seconds(), 2.0f / 8000.0f);
}

TEST(WavFile, RefusesWhatItCannotPlayNamingTheFile) {
  const std::string data = Chunk("data", U16(1) + U16(2));
  // "cut short" keeps 46 of 48 bytes (12 header, 24 format, 12 data), so the data chunk states 4
  // bytes and holds 2. "half a frame" has 6 bytes where a stereo frame takes 4.
  struct Case {
    const char* what;
    std::string bytes;
    const char* message;
  } cases[] = {
      {"empty", "", "not a WAV file"},
      {"other RIFF", "RIFF" + U32(4) + "AVI ", "not a WAV file"},
      {"compressed", Riff(Fmt(3, 1, 22050, 16) + data), "only uncompressed PCM"},
      {"24-bit", Riff(Fmt(1, 1, 22050, 24) + data), "8 or 16 bits"},
      {"six channels", Riff(Fmt(1, 6, 22050, 16) + data), "mono or stereo"},
      {"no rate", Riff(Fmt(1, 1, 0, 16) + data), "sample rate"},
      {"data first", Riff(data + Fmt(1, 1, 22050, 16)), "before the format"},
      {"no data", Riff(Fmt(1, 1, 22050, 16)), "no sample data"},
      {"half a frame", Riff(Fmt(1, 2, 22050, 16) + Chunk("data", U16(1) + U16(2) + U16(3))), "inside a frame"},
      {"cut short", Riff(Fmt(1, 1, 22050, 16) + data).substr(0, 46), "past the end"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    try {
      eng::DecodeWav(c.bytes, "sounds/x.wav");
      ADD_FAILURE() << "accepted";
    } catch (const std::runtime_error& e) {
      std::string m = e.what();
      EXPECT_EQ(m.rfind("sounds/x.wav: ", 0), 0u) << m;
      EXPECT_NE(m.find(c.message), std::string::npos) << m;
    }
  }
}

TEST(WavFile, EveryShippedClipDecodes) {
  const std::filesystem::path dir = std::filesystem::path(SH_SOURCE_ASSETS) / "audio";
  std::vector<std::string> clips = eng::sound_clips::List(dir);
  // Without this, an empty or misplaced folder would pass with nothing checked.
  ASSERT_FALSE(clips.empty());
  for (const std::string& clip : clips) {
    SCOPED_TRACE(clip);
    eng::WavSound wav = eng::ReadWavFile(*eng::sound_clips::FileOf(dir, clip));
    EXPECT_GT(wav.Seconds(), 0.02f);
    EXPECT_LT(wav.Seconds(), 5.0f);
  }
}
