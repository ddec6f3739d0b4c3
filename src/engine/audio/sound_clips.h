#pragma once
// Where sound clips live: every clip is a WAV file in the assets' audio folder, named by its
// path there without ".wav" ("Cash", "Drop"). Clip names come from templates, so a name is
// checked before it becomes a path: it cannot climb out of the folder.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng::sound_clips {

// Letters, digits, '_' and '-', in parts joined by single '/'.
bool IsValidName(std::string_view clip);
// The file of a validly named clip (whether or not it exists); empty for a bad name.
std::optional<std::filesystem::path> FileOf(const std::filesystem::path& audioDir, std::string_view clip);
// Every clip in the folder, sorted by name.
std::vector<std::string> List(const std::filesystem::path& audioDir);

}  // namespace eng::sound_clips
