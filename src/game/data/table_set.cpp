/*
 * Builds the game's loaders from tables.json and fills them, all or nothing. LoadTables reads the
 * file, ParseTableSet validates it and creates one configured loader per array entry through
 * MakeLoader, CheckTableFiles inspects the tables they name, and only then does each loader read
 * its data. Problems travel as TableError up to LoadTables, which turns them into the error text
 * of its result.
 */
#include "game/data/table_set.h"

#include "engine/io/json_limits.h"
#include "game/data/table_check.h"

#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <system_error>

namespace game {

namespace {

// Plain ASCII ranges keep the answer independent of the locale. A dot is refused as well, so
// "Fish.csv" fails where "Fish" passes.
bool IsSafeTableName(std::string_view name) {
  if (name.empty()) return false;
  for (char c : name) {
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                    c == '_' || c == '-';
    if (!ok) return false;
  }
  return true;
}

// Joins the file, the JSON path and the reason, as in "/csvtoScripts/2/m_tableName: missing".
// Since it never returns, the code after each call may rely on the condition just tested.
[[noreturn]] void Fail(const std::string& file, const std::string& where, const std::string& what) {
  throw TableError(file + ": " + where + ": " + what);
}

}  // namespace

// Names must match exactly, including case. A new loader class needs a branch here before
// tables.json can name it.
std::shared_ptr<CSVtoScript> MakeLoader(std::string_view loaderName) {
  if (loaderName == "LoadWorkerUpgrade") return std::make_shared<LoadWorkerUpgrade>();
  if (loaderName == "LoadStage") return std::make_shared<LoadStage>();
  if (loaderName == "LoadFish") return std::make_shared<LoadFish>();
  if (loaderName == "LoadSushi") return std::make_shared<LoadSushi>();
  if (loaderName == "LoadCustomerCount") return std::make_shared<LoadCustomerCount>();
  if (loaderName == "LoadStageProgress") return std::make_shared<LoadStageProgress>();
  return nullptr;
}

TableSet ParseTableSet(std::string_view jsonText, const std::string& file) {
  nlohmann::json root;
  try {
    // Input is limited to 1 << 20 = 1,048,576 bytes. The parser's own error type is converted
    // below because LoadTables catches only TableError.
    root = eng::json::Parse(jsonText, {.maxBytes = std::size_t{1} << 20});
  } catch (const eng::json::JsonError& e) {
    throw TableError(file + ": " + e.what());
  }
  if (!root.is_object() || !root.contains("csvtoScripts") || !root["csvtoScripts"].is_array())
    Fail(file, "/", "expected an object with the array \"csvtoScripts\"");
  // Unknown fields are refused rather than ignored, so a misspelt name stops the load instead of
  // quietly having no effect.
  for (const auto& [key, value] : root.items())
    if (key != "csvtoScripts") Fail(file, "/" + key, "unknown field");

  TableSet set;
  const auto& list = root["csvtoScripts"];
  for (size_t i = 0; i < list.size(); ++i) {
    const std::string where = "/csvtoScripts/" + std::to_string(i);
    const auto& entry = list[i];
    if (!entry.is_object()) Fail(file, where, "expected an object");
    if (!entry.contains("loader") || !entry["loader"].is_string()) Fail(file, where + "/loader", "expected a loader name");
    const std::string loaderName = entry["loader"].get<std::string>();
    auto loader = MakeLoader(loaderName);
    if (!loader) Fail(file, where + "/loader", "unknown loader \"" + loaderName + "\"");
    // Null for every other kind, which sends a "stageNoList" given to them to the unknown-field
    // branch below.
    auto* progress = dynamic_cast<LoadStageProgress*>(loader.get());

    for (const auto& [key, value] : entry.items()) {
      const std::string at = where + "/" + key;
      if (key == "loader") continue;
      if (key == "m_tableName") {
        if (!value.is_string() || !IsSafeTableName(value.get<std::string>()))
          Fail(file, at, "expected a file name of letters, digits, '_' or '-'");
        loader->m_tableName = value.get<std::string>();
      } else if (key == "stageNoList" && progress) {
        if (!value.is_array()) Fail(file, at, "expected an array of stage numbers");
        for (size_t k = 0; k < value.size(); ++k) {
          const auto& no = value[k];
          // The type test comes first because get on a non-number would throw the JSON library's
          // error instead of a TableError. The limit of 99 keeps file names at two digits.
          if (!no.is_number_integer() || no.get<int64_t>() < 1 || no.get<int64_t>() > 99)
            Fail(file, at + "/" + std::to_string(k), "expected a stage number from 1 to 99");
          progress->stageNoList.push_back(no.get<int32_t>());
        }
      } else {
        Fail(file, at, "unknown field for " + loaderName);
      }
    }
    // An empty name was already refused in the loop, so empty here means the field was absent.
    if (loader->m_tableName.empty()) Fail(file, where + "/m_tableName", "missing");
    set.csvtoScripts.push_back(std::move(loader));
  }
  return set;
}

TableLoadResult LoadTables(const std::filesystem::path& assetsDir) {
  TableLoadResult result;
  const std::filesystem::path setPath = assetsDir / kTableFolder / kTableSetFile;
  std::error_code ec;
  // The error_code form returns false instead of throwing when the path cannot be examined, so
  // that case gets the same message.
  if (!std::filesystem::is_regular_file(setPath, ec)) {
    result.error = setPath.string() + ": no such file (is the assets folder right?)";
    return result;
  }
  try {
    std::ifstream in(setPath, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!in.good() && !in.eof()) throw TableError(setPath.string() + ": cannot be read");
    result.tables = ParseTableSet(text, setPath.string());
    const CSVReader reader(assetsDir);
    // A missing or unplayable table stops here, with every problem at once, rather than
    // giving a game that starts and then serves nobody.
    auto problems = CheckTableFiles(reader, result.tables);
    if (!problems.empty()) {
      std::string all;
      for (const auto& p : problems) all += (all.empty() ? "" : "\n") + p;
      throw TableError(all);
    }
    // Array order matters here: the loaders fill up one by one, and the first TableError ends the
    // loop.
    for (const auto& loader : result.tables.csvtoScripts) loader->LoadTable(reader);
  } catch (const TableError& e) {
    // Drops loaders that may be half filled, so a failed result carries an error and no tables.
    result.tables = {};
    result.error = e.what();
  }
  return result;
}

}  // namespace game
