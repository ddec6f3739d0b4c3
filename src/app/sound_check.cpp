/*
 * Finds sound names that lead to no clip file under the assets' audio directory. CheckSounds
 * parses each JSON template in path order, and Walk hands it the sound fields at any depth along
 * with their place in the document. Unresolved then judges each name, as it does for the names
 * passed in from code, and a non-empty answer becomes one problem line.
 */
#include "app/sound_check.h"

#include <algorithm>
#include <functional>
#include <system_error>

#include <nlohmann/json.hpp>

#include "engine/audio/sound_clips.h"
#include "engine/io/files.h"

namespace app {
namespace {

// Empty when the clip is there; otherwise why not.
std::string Unresolved(const std::filesystem::path& audioDir, const std::string& clip) {
  auto file = eng::sound_clips::FileOf(audioDir, clip);
  if (!file) return "is not a clip name (letters, digits, '_', '-' and '/')";
  std::error_code ec;
  // The error_code overload turns a failed lookup into a plain false, so it is reported as a
  // missing clip and does not throw.
  if (!std::filesystem::is_regular_file(*file, ec)) return "has no clip " + file->string();
  return "";
}

// where grows by one key or array index per level, so a hit reads like /children/0/m_audioOpen.
void Walk(const nlohmann::json& j, const std::string& where, const std::function<void(const std::string&, const std::string&)>& found) {
  if (j.is_object()) {
    for (auto it = j.begin(); it != j.end(); ++it) {
      std::string path = where + "/" + it.key();
      // rfind from position 0 can match only at the start, which makes this a prefix test. A
      // matching key whose value is not text is walked like any other.
      if (it.key().rfind("m_audio", 0) == 0 && it.value().is_string()) {
        const std::string& clip = it.value().get_ref<const std::string&>();
        if (!clip.empty()) found(path, clip);  // empty is authored silence
      } else {
        Walk(it.value(), path, found);
      }
    }
  } else if (j.is_array()) {
    for (std::size_t i = 0; i < j.size(); ++i) Walk(j[i], where + "/" + std::to_string(i), found);
  }
}

}  // namespace

std::vector<std::string> CheckSounds(const std::filesystem::path& assetsDir, const std::vector<std::string>& codeClips) {
  const std::filesystem::path audioDir = assetsDir / "audio";
  std::vector<std::filesystem::path> templates;
  std::error_code ec;
  for (auto it = std::filesystem::recursive_directory_iterator(assetsDir, ec);
       !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
    if (it->is_regular_file() && it->path().extension() == ".json") templates.push_back(it->path());
  // Directory order is unspecified; sorting keeps the list of problems the same from run to run.
  std::sort(templates.begin(), templates.end());

  std::vector<std::string> problems;
  for (const auto& file : templates) {
    std::string name = file.lexically_relative(assetsDir).generic_string();
    nlohmann::json j = nlohmann::json::parse(eng::files::ReadAll(file).value_or(""), nullptr, false);
    if (j.is_discarded()) continue;  // the template checks report broken JSON in their own words
    Walk(j, "", [&](const std::string& path, const std::string& clip) {
      if (std::string why = Unresolved(audioDir, clip); !why.empty())
        problems.push_back(name + " " + path + ": sound \"" + clip + "\" " + why);
    });
  }
  // These names have no template to point at, so their problems carry the label code instead of a
  // file and path.
  for (const std::string& clip : codeClips)
    if (std::string why = Unresolved(audioDir, clip); !why.empty())
      problems.push_back("code: sound \"" + clip + "\" " + why);
  return problems;
}

}  // namespace app
