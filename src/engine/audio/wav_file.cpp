/*
 * Decodes RIFF/WAVE bytes into a WavSound by walking the chunks in file order. The format chunk
 * has to come before the sample data, because the frame size taken from it validates the data
 * length. Unknown chunks are skipped, and the walk ends at the first data chunk. Problems are
 * thrown through Fail, which prefixes the caller's name for the source.
 */
#include "engine/audio/wav_file.h"

#include <stdexcept>

#include "engine/io/files.h"

namespace eng {
namespace {

// Little-endian; the uint8 casts keep a byte such as 0xAC from being sign-extended. The caller
// guarantees that four bytes exist at `at`.
std::uint32_t U32(std::string_view b, std::size_t at) {
  return std::uint32_t(std::uint8_t(b[at])) | std::uint32_t(std::uint8_t(b[at + 1])) << 8 |
         std::uint32_t(std::uint8_t(b[at + 2])) << 16 | std::uint32_t(std::uint8_t(b[at + 3])) << 24;
}
std::uint16_t U16(std::string_view b, std::size_t at) {
  return std::uint16_t(std::uint8_t(b[at]) | std::uint8_t(b[at + 1]) << 8);
}

[[noreturn]] void Fail(const std::string& name, const std::string& why) {
  throw std::runtime_error(name + ": " + why);
}

}  // namespace

WavSound DecodeWav(std::string_view bytes, const std::string& name) {
  if (bytes.size() < 12 || bytes.substr(0, 4) != "RIFF" || bytes.substr(8, 4) != "WAVE")
    Fail(name, "not a WAV file (no RIFF/WAVE header)");
  WavSound wav;
  bool haveFormat = false, haveData = false;
  std::size_t at = 12;
  while (at + 8 <= bytes.size()) {
    std::string_view id = bytes.substr(at, 4);
    std::uint32_t size = U32(bytes, at + 4);
    std::size_t body = at + 8;
    // Compares against the remaining bytes rather than adding body and size, a sum that could wrap
    // where size_t has 32 bits. The loop condition keeps the subtraction from going negative.
    if (size > bytes.size() - body) Fail(name, "chunk '" + std::string(id) + "' runs past the end of the file");
    if (id == "fmt ") {
      if (size < 16) Fail(name, "format chunk too short");
      std::uint16_t format = U16(bytes, body);
      wav.channels = U16(bytes, body + 2);
      wav.sampleRate = int(U32(bytes, body + 4));
      wav.bitsPerSample = U16(bytes, body + 14);
      if (format != 1) Fail(name, "only uncompressed PCM is supported (format " + std::to_string(format) + ")");
      if (wav.channels != 1 && wav.channels != 2)
        Fail(name, "only mono or stereo is supported (" + std::to_string(wav.channels) + " channels)");
      if (wav.bitsPerSample != 8 && wav.bitsPerSample != 16)
        Fail(name, "only 8 or 16 bits per sample are supported (" + std::to_string(wav.bitsPerSample) + ")");
      // A stored rate too large for int turns negative and is caught here too.
      if (wav.sampleRate <= 0 || wav.sampleRate > 192000)
        Fail(name, "implausible sample rate " + std::to_string(wav.sampleRate));
      haveFormat = true;
    } else if (id == "data") {
      if (!haveFormat) Fail(name, "sample data comes before the format chunk");
      // The format checks leave a frame of 1 to 4 bytes, so the divisor is not zero. With 16-bit
      // stereo, 4 bytes a frame, a size of 10 is refused.
      if (size % std::uint32_t(wav.FrameBytes()) != 0) Fail(name, "sample data ends inside a frame");
      wav.pcm.assign(bytes.begin() + std::ptrdiff_t(body), bytes.begin() + std::ptrdiff_t(body + size));
      haveData = true;
      break;
    }
    // A chunk with body at 20 and size 5 puts the next header at 26.
    at = body + size + (size & 1u);  // chunks are padded to an even length
  }
  if (!haveFormat) Fail(name, "no format chunk");
  if (!haveData) Fail(name, "no sample data");
  return wav;
}

WavSound ReadWavFile(const std::filesystem::path& path) {
  std::optional<std::string> bytes = files::ReadAll(path);
  if (!bytes) throw std::runtime_error(path.string() + ": cannot be read");
  return DecodeWav(*bytes, path.string());
}

}  // namespace eng
