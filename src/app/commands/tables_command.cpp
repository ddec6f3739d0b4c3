/*
 * Loads the design tables from an assets folder and prints them as one JSON document, or reports
 * the load error and stops. RunTablesCommand walks the loaded tables, Describe finds the concrete
 * loader behind each one, and the Datas overload for that loader turns its rows into an array of
 * objects. Number and Name convert single values on the way, so that floats and enum values come
 * out in readable form.
 */
#include "app/commands/tables_command.h"

#include <nlohmann/json.hpp>
#include <string>

#include "game/data/csv_reader.h"
#include "game/data/data_manager.h"
#include "game/data/table_set.h"

using namespace game;

namespace app {
namespace {

using Json = nlohmann::ordered_json;

// The float as the table text reads ("1.25", not 1.25000002384).
Json Number(float f) { return std::stod(game::CSVValueText(f)); }

// Needs a ToString overload for E that returns something like a string view.
template <class E>
Json Name(E value) {
  const auto name = ToString(value);
  // A value without a name is printed as its integer, so an odd enum value still shows in the
  // output instead of turning into an empty string.
  if (name.empty()) return static_cast<int32_t>(value);
  return std::string(name);
}

// Starts from Json::array() because a default Json is null: a table without rows prints as [] this
// way. The other overloads do the same.
Json Datas(const game::LoadWorkerUpgrade& l) {
  Json a = Json::array();
  for (const auto& d : l.datas)
    a.push_back({{"WorkerUpgradeType", Name(d.WorkerUpgradeType)}, {"Lv", d.Lv}, {"Ability", Number(d.Ability)}});
  return a;
}

Json Datas(const game::LoadStage& l) {
  Json a = Json::array();
  for (const auto& d : l.datas) a.push_back({{"StageNo", d.StageNo}, {"Open", d.Open}, {"OpenCondition", d.OpenCondition}});
  return a;
}

Json Datas(const game::LoadFish& l) {
  Json a = Json::array();
  for (const auto& d : l.datas)
    a.push_back({{"FishType", Name(d.FishType)}, {"SushiType", Name(d.SushiType)}, {"CoolTime", Number(d.CoolTime)}});
  return a;
}

Json Datas(const game::LoadSushi& l) {
  Json a = Json::array();
  for (const auto& d : l.datas)
    a.push_back({{"SushiType", Name(d.SushiType)},
                 {"Price", d.Price},
                 {"CoolTime", Number(d.CoolTime)},
                 {"Sprite", d.Sprite},
                 {"Batch", d.Batch}});
  return a;
}

Json Datas(const game::LoadCustomerCount& l) {
  Json a = Json::array();
  for (const auto& d : l.datas)
    a.push_back({{"ChairCount", d.ChairCount}, {"MinCustomer", d.MinCustomer}, {"MaxCustomer", d.MaxCustomer}});
  return a;
}

// Each row holds two lists of its own, built first and then moved into the row object. A step
// without tutorials or zones gets empty arrays.
Json Datas(const game::LoadStageProgress& l) {
  Json a = Json::array();
  for (const auto& d : l.datas) {
    Json guides = Json::array();
    for (const auto& t : d.CSVProgressTutorialDatas) guides.push_back({{"GuideType", Name(t.GuideType)}, {"Target", t.Target}});
    Json zones = Json::array();
    for (const auto& p : d.CSVProgressPayToOpenDatas) zones.push_back({{"Target", p.Target}, {"Pay", p.Pay}});
    a.push_back({{"StageNo", d.StageNo},
                 {"Step", d.Step},
                 {"CSVProgressTutorialDatas", std::move(guides)},
                 {"CSVProgressPayToOpenDatas", std::move(zones)}});
  }
  return a;
}

// The dynamic type picks the Datas overload. A loader that matches none of the casts still gets
// its "loader" and "m_tableName" entries, but no "datas", so a new loader class needs a branch
// here as well as an overload.
Json Describe(const game::CSVtoScript& script) {
  Json j = {{"loader", std::string(script.LoaderName())}, {"m_tableName", script.m_tableName}};
  if (auto* l = dynamic_cast<const game::LoadWorkerUpgrade*>(&script)) j["datas"] = Datas(*l);
  else if (auto* s = dynamic_cast<const game::LoadStage*>(&script)) j["datas"] = Datas(*s);
  else if (auto* f = dynamic_cast<const game::LoadFish*>(&script)) j["datas"] = Datas(*f);
  else if (auto* d = dynamic_cast<const game::LoadSushi*>(&script)) j["datas"] = Datas(*d);
  else if (auto* c = dynamic_cast<const game::LoadCustomerCount*>(&script)) j["datas"] = Datas(*c);
  else if (auto* p = dynamic_cast<const game::LoadStageProgress*>(&script)) {
    j["stageNoList"] = p->stageNoList;
    j["datas"] = Datas(*p);
  }
  return j;
}

}  // namespace

int RunTablesCommand(const std::filesystem::path& assetsDir, std::ostream& out, std::ostream& err) {
  const game::TableLoadResult loaded = game::LoadTables(assetsDir);
  // Returns before anything goes to `out`, so a failed load leaves no partial JSON there.
  if (!loaded.Ok()) {
    err << "sushi-harbor tables: " << loaded.error << "\n";
    return 1;
  }
  // Building the lookups as the game does reports duplicate keys through the log.
  game::DataManager dataManager;
  dataManager.Load(loaded.tables, nullptr);

  // Follows the order of csvtoScripts, and ordered_json keeps keys as inserted, so two dumps can
  // be compared line by line.
  Json tables = Json::array();
  for (const auto& script : loaded.tables.csvtoScripts) tables.push_back(Describe(*script));
  Json root = {{"assets", assetsDir.string()}, {"csvtoScripts", std::move(tables)}};
  // Replacement characters instead of an exception for any text that slipped through undecoded.
  out << root.dump(2, ' ', false, Json::error_handler_t::replace) << "\n";
  return 0;
}

}  // namespace app
