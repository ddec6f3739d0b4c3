#pragma once
// validate's check that every sound the game asks for is a clip it ships: each text field
// named "m_audio…" anywhere in the templates, and the clips the game plays by name.
#include <filesystem>
#include <string>
#include <vector>

namespace app {

// One problem per unresolved sound, naming the template (relative to `assetsDir`) or "code".
std::vector<std::string> CheckSounds(const std::filesystem::path& assetsDir, const std::vector<std::string>& codeClips);

}  // namespace app
