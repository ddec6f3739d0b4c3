#pragma once
// One loader per design table: it reads its CSV file and keeps the typed records ("datas") in
// file order. DataManager builds its dictionaries from the loaders afterwards.
//
// File names: a loader with m_tableName N reads <data folder>/tables/N.csv; the progress loader
// reads <data folder>/tables/N01.csv, N02.csv, ... for the stage numbers of stageNoList, one
// after another in list order. The data folder is the assets folder.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/csv_reader.h"
#include "game/data/csv_records.h"

namespace game {

// Folder of the table files inside the data folder.
inline constexpr std::string_view kTableFolder = "tables";

class CSVtoScript {
 public:
  virtual ~CSVtoScript() = default;

  // The table's file name without folder and extension (authored).
  std::string m_tableName;

  // Reads the table and passes every row to SetData. Throws TableError naming the file, the
  // line and the column when a cell does not convert or a column is missing.
  virtual void LoadTable(const CSVReader& reader);
  virtual void SetData(const CSVRow& row) {}

  // The loader's class name, as tables.json and the tables command spell it.
  virtual std::string_view LoaderName() const = 0;

 protected:
  // Reads "tables/<name>" and feeds its rows to SetData, turning a cell error into a TableError.
  void ReadTable(const CSVReader& reader, const std::string& name);
};

template <class Record>
class CSVtoScriptOf : public CSVtoScript {
 public:
  std::vector<Record> datas;

  void LoadTable(const CSVReader& reader) override {
    datas.clear();
    CSVtoScript::LoadTable(reader);
  }
};

class LoadWorkerUpgrade final : public CSVtoScriptOf<CSVWorkerUpgradeData> {
 public:
  void SetData(const CSVRow& row) override;
  std::string_view LoaderName() const override { return "LoadWorkerUpgrade"; }
};

class LoadStage final : public CSVtoScriptOf<CSVStageData> {
 public:
  void SetData(const CSVRow& row) override;
  std::string_view LoaderName() const override { return "LoadStage"; }
};

class LoadFish final : public CSVtoScriptOf<CSVFishData> {
 public:
  void SetData(const CSVRow& row) override;
  std::string_view LoaderName() const override { return "LoadFish"; }
};

class LoadSushi final : public CSVtoScriptOf<CSVSushiData> {
 public:
  void SetData(const CSVRow& row) override;
  std::string_view LoaderName() const override { return "LoadSushi"; }
};

class LoadCustomerCount final : public CSVtoScriptOf<CSVCustomerCountData> {
 public:
  void SetData(const CSVRow& row) override;
  std::string_view LoaderName() const override { return "LoadCustomerCount"; }
};

class LoadStageProgress final : public CSVtoScriptOf<CSVProgressData> {
 public:
  // Stage numbers whose progress files exist, in reading order (authored).
  std::vector<int32_t> stageNoList;
  // Position in stageNoList while reading; SetData stamps rows with stageNoList[index].
  int32_t index = 0;

  void LoadTable(const CSVReader& reader) override;
  void LoadTableStage(const CSVReader& reader);
  void SetData(const CSVRow& row) override;
  std::string_view LoaderName() const override { return "LoadStageProgress"; }

  // "StageProgress" and stage 3 -> "StageProgress03".
  static std::string StageFileName(std::string_view tableName, int32_t stageNo);
};

}  // namespace game
