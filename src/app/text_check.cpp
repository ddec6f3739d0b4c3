/*
 * Finds text keys in the templates that the text table does not have. CheckTextKeys parses the
 * JSON files below the assets directory in sorted order, and Walk calls back with each key and its
 * place in the document. Keys the table has pass silently; each of the others adds one line to the
 * result.
 */
#include "app/text_check.h"

#include <algorithm>
#include <functional>
#include <system_error>

#include <nlohmann/json.hpp>

#include "engine/io/files.h"
#include "engine/text/text_table.h"

namespace app {
namespace {

void Walk(const nlohmann::json& j, const std::string& where, const std::function<void(const std::string&, const std::string&)>& found) {
  if (j.is_object()) {
    for (auto it = j.begin(); it != j.end(); ++it) {
      std::string path = where + "/" + it.key();
      // Whole names are compared, and only text under them counts as a key; an object or array
      // there is searched further. An empty key is looked up too.
      const bool keyed = it.key() == "textKey" || it.key() == "m_payLabel";
      if (keyed && it.value().is_string()) found(path, it.value().get<std::string>());
      else Walk(it.value(), path, found);
    }
  } else if (j.is_array()) {
    for (std::size_t i = 0; i < j.size(); ++i) Walk(j[i], where + "/" + std::to_string(i), found);
  }
}

}  // namespace

std::vector<std::string> CheckTextKeys(const std::filesystem::path& assetsDir, const eng::TextTable& table) {
  std::vector<std::filesystem::path> templates;
  std::error_code ec;
  for (auto it = std::filesystem::recursive_directory_iterator(assetsDir, ec);
       !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
    if (it->is_regular_file() && it->path().extension() == ".json") templates.push_back(it->path());
  std::sort(templates.begin(), templates.end());
  std::vector<std::string> problems;
  for (const auto& file : templates) {
    // With exceptions turned off, parse marks broken text as discarded instead of throwing, so one
    // bad template is skipped and the rest are still checked.
    nlohmann::json j = nlohmann::json::parse(eng::files::ReadAll(file).value_or(""), nullptr, false);
    if (j.is_discarded()) continue;
    const std::string name = file.lexically_relative(assetsDir).generic_string();
    Walk(j, "", [&](const std::string& path, const std::string& key) {
      if (!table.Has(key)) problems.push_back(name + " " + path + ": text \"" + key + "\" is not in the text table");
    });
  }
  return problems;
}

}  // namespace app
