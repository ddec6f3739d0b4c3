#pragma once
// Conversion of one row's cells to record fields. Every cell is read back as text and parsed
// for its field, so "3" reads as 3.0 in a float column and "2.0" as 2 in an integer column,
// while "abc", "2.5" in an integer column or an unknown enumeration name fail the table.
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "game/data/csv_reader.h"

namespace game {

// A cell that does not convert, or a column the row lacks. Thrown by the field readers with the
// column and caught by the loader, which adds the file and the line.
class CellError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

std::string ReadText(const CSVRow& row, std::string_view column);
int32_t ReadInt(const CSVRow& row, std::string_view column);
float ReadFloat(const CSVRow& row, std::string_view column);

// "Column 3 \"CoolTime\"" style label of a column for messages.
std::string ColumnLabel(const CSVRow& row, std::string_view column);

template <class E, class Parse>
E ReadEnum(const CSVRow& row, std::string_view column, std::string_view typeName, Parse parse) {
  const std::string text = ReadText(row, column);
  const std::optional<E> value = parse(text);
  if (!value)
    throw CellError(ColumnLabel(row, column) + ": \"" + text + "\" is not a " + std::string(typeName) +
                    " name");
  return *value;
}

}  // namespace game
