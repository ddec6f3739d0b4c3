/*
 * Looks up a named cell in a row and converts it to text, an integer or a float, throwing
 * CellError when it cannot. The number readers go through ReadText and so through Cell, which
 * makes an absent cell fail the same way for each of them.
 */
#include "game/data/csv_fields.h"

namespace game {

namespace {

// Header position (1-based) of a column; a name that appears twice is read from its last cell.
size_t ColumnPosition(const CSVRow& row, std::string_view column) {
  const auto& header = row.Header();
  for (size_t j = header.size(); j-- > 0;)
    if (header[j] == column) return j + 1;
  // Positions start at 1, which leaves 0 free to mean that the header lacks the column.
  return 0;
}

const CSVValue& Cell(const CSVRow& row, std::string_view column) {
  if (const CSVValue* v = row.Find(column)) return *v;
  const size_t position = ColumnPosition(row, column);
  if (position == 0) throw CellError("column \"" + std::string(column) + "\" is missing from the header");
  throw CellError(ColumnLabel(row, column) + ": the line has only " + std::to_string(row.CellCount()) +
                  " cells");
}

}  // namespace

std::string ColumnLabel(const CSVRow& row, std::string_view column) {
  const size_t position = ColumnPosition(row, column);
  std::string label = "column ";
  if (position != 0) label += std::to_string(position) + " ";
  return label + "\"" + std::string(column) + "\"";
}

std::string ReadText(const CSVRow& row, std::string_view column) { return CSVValueText(Cell(row, column)); }

// A number beyond int32_t arrives here as a float cell: 3000000000 is written back as those
// digits, ParseInt32 refuses them, and the read throws instead of wrapping.
int32_t ReadInt(const CSVRow& row, std::string_view column) {
  const std::string text = ReadText(row, column);
  if (auto v = ParseInt32(text)) return *v;
  throw CellError(ColumnLabel(row, column) + ": \"" + text + "\" is not an integer");
}

float ReadFloat(const CSVRow& row, std::string_view column) {
  const std::string text = ReadText(row, column);
  if (auto v = ParseFloat(text)) return *v;
  throw CellError(ColumnLabel(row, column) + ": \"" + text + "\" is not a number");
}

}  // namespace game
