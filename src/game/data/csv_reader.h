#pragma once
// The design tables' CSV format: one header line of column names, then one row per line up to
// the first line whose first cell is empty. Cells become integers, floats or text on their own
// (a cell's column does not decide its type); the loaders convert them to their fields after.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace game {

using CSVValue = std::variant<int32_t, float, std::string>;

// The text a loader reads back from a cell: integers in decimal, floats in their shortest form
// that reads back to the same float ("2" for 2.0, "1.5" for 1.5), text unchanged.
std::string CSVValueText(const CSVValue& value);

// A table that cannot be read as authored: the message names the file, the line and the column.
class TableError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// One row: column name -> value. Lookups by name; the header is kept for diagnostics.
class CSVRow {
 public:
  CSVRow(int line, std::shared_ptr<const std::vector<std::string>> header, size_t cellCount)
      : m_line(line), m_header(std::move(header)), m_cellCount(cellCount) {}

  int Line() const { return m_line; }
  size_t CellCount() const { return m_cellCount; }
  const std::vector<std::string>& Header() const { return *m_header; }
  // Cells in header order; a header name that appears twice keeps the later cell.
  const std::vector<std::pair<std::string, CSVValue>>& Cells() const { return m_cells; }

  const CSVValue* Find(std::string_view column) const;
  void Set(std::string column, CSVValue value);

 private:
  int m_line;
  std::shared_ptr<const std::vector<std::string>> m_header;
  size_t m_cellCount;
  std::vector<std::pair<std::string, CSVValue>> m_cells;
};

class CSVReader {
 public:
  using Callback = std::function<void(const std::vector<CSVRow>& rows)>;

  CSVReader() = default;
  explicit CSVReader(std::filesystem::path dataFolder) : m_dataFolder(std::move(dataFolder)) {}

  const std::filesystem::path& DataFolder() const { return m_dataFolder; }
  // The data folder joined with name + ".csv"; name may hold "/" (e.g. "tables/Fish").
  std::filesystem::path PathOf(std::string_view name) const;

  // Reads, decodes and parses one table file and hands its rows to the callback once. A file
  // that does not exist is logged as "no file <path>" and the callback is not called, so the
  // loader keeps no rows. A file that exists but cannot be read throws TableError.
  void ReadNew(std::string_view name, const Callback& callback) const;

  // Parsing of already decoded text, and of raw file bytes (byte-order mark / EUC-KR rule).
  static std::vector<CSVRow> ParseData(std::string_view text);
  static std::vector<CSVRow> ParseBytes(std::string_view bytes);

 private:
  std::filesystem::path m_dataFolder;
};

// The pieces of ParseData, exposed for the tests of their exact rules.
std::vector<std::string_view> SplitLines(std::string_view text);
std::vector<std::string_view> SplitCells(std::string_view line);
std::string CleanCell(std::string_view cell);
CSVValue ConvertCell(std::string text);
std::optional<int32_t> ParseInt32(std::string_view text);
std::optional<float> ParseFloat(std::string_view text);

}  // namespace game
