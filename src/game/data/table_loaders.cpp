/*
 * Turns the rows of each design table into typed records. LoadTable picks the file or files,
 * ReadTable has the reader parse them and passes each row to the virtual SetData, and each
 * loader's SetData converts the cells and appends one record to datas. The progress loader
 * replaces the single-file step with a loop over its stage numbers, and its index member tells
 * SetData which stage the current row belongs to.
 */
#include "game/data/table_loaders.h"

#include <fmt/format.h>

#include "game/data/csv_fields.h"

namespace game {

namespace {

std::string TablePath(std::string_view name) { return std::string(kTableFolder) + "/" + std::string(name); }

// Backquotes are the designers' line breaks in texts shown on screen.
std::string BackquotesToLineBreaks(std::string text) {
  for (char& c : text)
    if (c == '`') c = '\n';
  return text;
}

}  // namespace

void CSVtoScript::LoadTable(const CSVReader& reader) { ReadTable(reader, m_tableName); }

// The row callback is where a cell error gains its file and line: the cell readers know only the
// row they were given, so CellError is caught per row and rethrown as TableError. Rows before the
// failing one stay in datas.
void CSVtoScript::ReadTable(const CSVReader& reader, const std::string& name) {
  const std::string path = TablePath(name);
  reader.ReadNew(path, [&](const std::vector<CSVRow>& rows) {
    for (const CSVRow& row : rows) {
      try {
        SetData(row);
      } catch (const CellError& e) {
        throw TableError(fmt::format("{}, line {}, {}", reader.PathOf(path).string(), row.Line(), e.what()));
      }
    }
  });
}

void LoadWorkerUpgrade::SetData(const CSVRow& row) {
  CSVWorkerUpgradeData d;
  d.WorkerUpgradeType =
      ReadEnum<WorkerUpgradeType>(row, "UpgradeType", "WorkerUpgradeType", ParseWorkerUpgradeType);
  d.Lv = ReadInt(row, "Lv");
  d.Ability = ReadFloat(row, "Ability");
  datas.push_back(d);
}

void LoadStage::SetData(const CSVRow& row) {
  CSVStageData d;
  d.StageNo = ReadInt(row, "StageNo");
  // Only the exact upper-case word opens a stage; "true" or "1" leave it closed.
  d.Open = ReadText(row, "Open") == "TRUE";
  d.OpenCondition = BackquotesToLineBreaks(ReadText(row, "OpenCondition"));
  datas.push_back(std::move(d));
}

void LoadFish::SetData(const CSVRow& row) {
  CSVFishData d;
  d.FishType = ReadEnum<PickupObjectType>(row, "FishType", "PickupObjectType", ParsePickupObjectType);
  d.SushiType = ReadEnum<PickupObjectType>(row, "SushiType", "PickupObjectType", ParsePickupObjectType);
  d.CoolTime = ReadFloat(row, "CoolTime");
  datas.push_back(d);
}

void LoadSushi::SetData(const CSVRow& row) {
  CSVSushiData d;
  d.SushiType = ReadEnum<PickupObjectType>(row, "SushiType", "PickupObjectType", ParsePickupObjectType);
  d.Price = ReadInt(row, "Price");
  d.CoolTime = ReadFloat(row, "CoolTime");
  d.Sprite = ReadText(row, "Sprite");
  d.Batch = ReadInt(row, "Batch");
  datas.push_back(std::move(d));
}

void LoadCustomerCount::SetData(const CSVRow& row) {
  CSVCustomerCountData d;
  d.ChairCount = ReadInt(row, "ChairCount");
  d.MinCustomer = ReadInt(row, "MinCustomer");
  d.MaxCustomer = ReadInt(row, "MaxCustomer");
  datas.push_back(d);
}

// Pads to at least two digits: stage 3 ends in 03 and stage 12 in 12.
std::string LoadStageProgress::StageFileName(std::string_view tableName, int32_t stageNo) {
  return fmt::format("{}{:02}", tableName, stageNo);
}

// Does not call the base LoadTable, which would look for a file named by m_tableName alone. Both
// resets are needed before a reload: without the first, old rows would stay in front of the new
// ones; without the second, index would still stand at the end of the list and no file would be
// read.
void LoadStageProgress::LoadTable(const CSVReader& reader) {
  datas.clear();
  index = 0;
  LoadTableStage(reader);
}

// Continues from the current index. The member itself is the loop counter because SetData, called
// from inside ReadTable, reads it to stamp the stage number; a local counter would leave every row
// with the same stage.
void LoadStageProgress::LoadTableStage(const CSVReader& reader) {
  // One file after another in list order; rows keep that order, which is the step order.
  for (; index >= 0 && static_cast<size_t>(index) < stageNoList.size(); ++index)
    ReadTable(reader, StageFileName(m_tableName, stageNoList[static_cast<size_t>(index)]));
}

void LoadStageProgress::SetData(const CSVRow& row) {
  CSVProgressData d;
  // With stageNoList [1, 4] and index 1, every row of the second file is stamped 4. The at() call
  // throws when index lies outside the list, as it does once reading has finished.
  d.StageNo = stageNoList.at(static_cast<size_t>(index));
  d.Step = ReadInt(row, "Step");
  // Entries marked "None" are skipped without reading their argument column.
  for (int i = 1; i <= 7; ++i) {
    // The number pairs the two columns: i = 3 reads Progress03 and, unless that is "None",
    // Variable03. Skipped entries leave no gap, so a record's position in the list is not its
    // column number.
    const std::string progress = fmt::format("Progress{:02}", i);
    if (ReadText(row, progress) == "None") continue;
    CSVProgressTutorialData t;
    t.GuideType = ReadEnum<GuideType>(row, progress, "GuideType", ParseGuideType);
    t.Target = ReadText(row, fmt::format("Variable{:02}", i));
    d.CSVProgressTutorialDatas.push_back(std::move(t));
  }
  // Same pairing for payments: PayToOpen02 names the target and Pay02 its price, which is not read
  // when the target is "None".
  for (int i = 1; i <= 5; ++i) {
    const std::string target = ReadText(row, fmt::format("PayToOpen{:02}", i));
    if (target == "None") continue;
    d.CSVProgressPayToOpenDatas.push_back({target, ReadInt(row, fmt::format("Pay{:02}", i))});
  }
  datas.push_back(std::move(d));
}

}  // namespace game
