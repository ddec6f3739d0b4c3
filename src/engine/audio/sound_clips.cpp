/*
 * Maps clip names to WAV files under the audio folder and back. IsValidName is the shared gate:
 * FileOf refuses names that fail it, and List drops files whose derived name fails, so a listed
 * name can be passed to FileOf and yields a path.
 */
#include "engine/audio/sound_clips.h"

#include <algorithm>
#include <cctype>
#include <system_error>

namespace eng::sound_clips {

bool IsValidName(std::string_view clip) {
  if (clip.empty() || clip.front() == '/' || clip.back() == '/') return false;
  char previous = 0;
  // Dots are not accepted, which rules out ".."; "UI/Click" passes, "../Click" does not.
  for (char c : clip) {
    bool word = std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-';
    if (!word && c != '/') return false;
    if (c == '/' && previous == '/') return false;
    previous = c;
  }
  return true;
}

std::optional<std::filesystem::path> FileOf(const std::filesystem::path& audioDir, std::string_view clip) {
  if (!IsValidName(clip)) return std::nullopt;
  return audioDir / (std::string(clip) + ".wav");
}

std::vector<std::string> List(const std::filesystem::path& audioDir) {
  std::vector<std::string> names;
  std::error_code ec;
  // The error code form makes a missing folder give an empty list instead of an exception.
  for (auto it = std::filesystem::recursive_directory_iterator(audioDir, ec);
       !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
    if (!it->is_regular_file() || it->path().extension() != ".wav") continue;
    // "UI/Click.wav" becomes "UI/Click"; the generic form uses '/' on every platform.
    std::string name = it->path().lexically_relative(audioDir).replace_extension().generic_string();
    if (IsValidName(name)) names.push_back(name);
  }
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace eng::sound_clips
