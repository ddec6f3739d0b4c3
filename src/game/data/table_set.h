#pragma once
// The set of table loaders the game runs, as authored in <assets>/tables/tables.json:
//
//   { "csvtoScripts": [
//       { "loader": "LoadWorkerUpgrade", "m_tableName": "WorkerUpgrade" },
//       ...
//       { "loader": "LoadStageProgress", "m_tableName": "StageProgress", "stageNoList": [1, 2] } ] }
//
// "loader" is one of LoadWorkerUpgrade, LoadStage, LoadFish, LoadSushi, LoadCustomerCount,
// LoadStageProgress; "stageNoList" belongs to LoadStageProgress only. The array order is the
// order DataManager builds in, so a later loader of the same kind replaces an earlier one.
// Table names are file names inside the tables folder: letters, digits, "_" and "-" only, so
// that no authored name can reach outside it.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/table_loaders.h"

namespace game {

struct TableSet {
  std::vector<std::shared_ptr<CSVtoScript>> csvtoScripts;

  // The last loader of that kind (the one whose tables win), or null.
  template <class Loader>
  const Loader* Find() const {
    for (auto it = csvtoScripts.rbegin(); it != csvtoScripts.rend(); ++it)
      if (auto* l = dynamic_cast<const Loader*>(it->get())) return l;
    return nullptr;
  }
};

struct TableLoadResult {
  TableSet tables;
  std::string error;  // empty on success; otherwise names the file (and line and column)
  bool Ok() const { return error.empty(); }
};

inline constexpr std::string_view kTableSetFile = "tables.json";

// A new loader of that class name, or null for an unknown name.
std::shared_ptr<CSVtoScript> MakeLoader(std::string_view loaderName);

// Loaders configured from tables.json text (not yet loaded). Throws TableError naming `file`.
TableSet ParseTableSet(std::string_view jsonText, const std::string& file);

// Reads <assetsDir>/tables/tables.json and runs LoadTable on every loader in order.
TableLoadResult LoadTables(const std::filesystem::path& assetsDir);

}  // namespace game
