#pragma once
// Our sound effects are plain PCM WAV files (made by scripts/make-sounds). This reads the
// small subset that script writes, and the common variants of it, strictly: a file that is
// cut short or holds something else is refused with a message naming it, never half-played.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

struct WavSound {
  int channels = 0;       // 1 or 2
  int sampleRate = 0;     // frames per second
  int bitsPerSample = 0;  // 8 (unsigned) or 16 (signed, little-endian)
  std::vector<std::uint8_t> pcm;  // the sample frames, as stored in the file

  int FrameBytes() const { return channels * bitsPerSample / 8; }
  std::size_t Frames() const { return FrameBytes() ? pcm.size() / FrameBytes() : 0; }
  float Seconds() const { return sampleRate ? float(Frames()) / float(sampleRate) : 0.0f; }
};

// Decodes the bytes of a WAV file. Throws std::runtime_error starting with `name`.
WavSound DecodeWav(std::string_view bytes, const std::string& name);
// Reads and decodes a file; the error names the file.
WavSound ReadWavFile(const std::filesystem::path& path);

}  // namespace eng
