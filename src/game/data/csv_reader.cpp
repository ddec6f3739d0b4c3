#include "game/data/csv_reader.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <system_error>

#include "engine/core/log.h"
#include "game/data/text_decoding.h"

namespace game {

namespace {

// The whitespace the number parsers tolerate around a number (tab, line breaks, space).
bool IsNumberSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

std::string_view TrimNumberSpace(std::string_view s) {
  while (!s.empty() && IsNumberSpace(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsNumberSpace(s.back())) s.remove_suffix(1);
  return s;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::string_view TrimQuotes(std::string_view s) {
  while (!s.empty() && s.front() == '"') s.remove_prefix(1);
  while (!s.empty() && s.back() == '"') s.remove_suffix(1);
  return s;
}

#if !defined(__cpp_lib_to_chars)
// The browser build's C++ library (libc++ 14) has no floating-point to_chars/from_chars. The
// fewest digits that read back as the same float, as to_chars would give them.
std::string ShortestFloatText(float f, bool plain) {
  char buf[96];
  for (int digits = 0; digits <= 60; ++digits) {
    std::snprintf(buf, sizeof buf, plain ? "%.*f" : "%.*e", digits, double(f));
    if (std::strtof(buf, nullptr) == f) break;
  }
  return buf;
}
#endif

std::string FloatText(float f) {
  const float a = std::fabs(f);
  // Plain digits across the range a designer writes; exponent form only for the extremes,
  // so that "1000000.0" in an integer column still reads back as 1000000.
  const bool plain = a == 0.0f || (a >= 1e-5f && a < 1e15f);
#if defined(__cpp_lib_to_chars)
  char buf[64];
  const auto r = plain ? std::to_chars(buf, buf + sizeof buf, f, std::chars_format::fixed)
                       : std::to_chars(buf, buf + sizeof buf, f, std::chars_format::scientific);
  std::string s(buf, r.ptr);
#else
  std::string s = ShortestFloatText(f, plain);
#endif
  for (char& c : s)
    if (c == 'e') c = 'E';
  return s;
}

}  // namespace

std::string CSVValueText(const CSVValue& value) {
  if (const auto* i = std::get_if<int32_t>(&value)) return std::to_string(*i);
  if (const auto* f = std::get_if<float>(&value)) return FloatText(*f);
  return std::get<std::string>(value);
}

const CSVValue* CSVRow::Find(std::string_view column) const {
  for (const auto& [name, value] : m_cells)
    if (name == column) return &value;
  return nullptr;
}

void CSVRow::Set(std::string column, CSVValue value) {
  for (auto& [name, v] : m_cells)
    if (name == column) {
      v = std::move(value);
      return;
    }
  m_cells.emplace_back(std::move(column), std::move(value));
}

std::vector<std::string_view> SplitLines(std::string_view text) {
  // Line breaks are "\r\n", "\n\r", "\n" or "\r", tried in that order at each position.
  std::vector<std::string_view> lines;
  size_t start = 0;
  size_t i = 0;
  while (i < text.size()) {
    const char c = text[i];
    if (c != '\r' && c != '\n') {
      ++i;
      continue;
    }
    lines.push_back(text.substr(start, i - start));
    const bool pair = i + 1 < text.size() && ((c == '\r' && text[i + 1] == '\n') ||
                                              (c == '\n' && text[i + 1] == '\r'));
    i += pair ? 2 : 1;
    start = i;
  }
  lines.push_back(text.substr(start));
  return lines;
}

std::vector<std::string_view> SplitCells(std::string_view line) {
  // A comma separates cells when an even number of double quotes follows it on the line,
  // i.e. when it stands outside quotes.
  size_t quotesAfter = 0;
  for (char c : line)
    if (c == '"') ++quotesAfter;
  std::vector<std::string_view> cells;
  size_t start = 0;
  for (size_t i = 0; i < line.size(); ++i) {
    if (line[i] == '"') {
      --quotesAfter;
    } else if (line[i] == ',' && quotesAfter % 2 == 0) {
      cells.push_back(line.substr(start, i - start));
      start = i + 1;
    }
  }
  cells.push_back(line.substr(start));
  return cells;
}

std::string CleanCell(std::string_view cell) {
  // Order matters: a quoted "\n" at the edge of a cell becomes a line break before the second
  // quote trim, and only the backslashes left after that are dropped.
  const std::string_view inner = TrimQuotes(cell);
  std::string withBreaks;
  withBreaks.reserve(inner.size());
  for (size_t i = 0; i < inner.size(); ++i) {
    if (inner[i] == '\\' && i + 1 < inner.size() && inner[i + 1] == 'n') {
      withBreaks += '\n';
      ++i;
    } else {
      withBreaks += inner[i];
    }
  }
  const std::string_view trimmed = TrimQuotes(withBreaks);
  std::string out;
  out.reserve(trimmed.size());
  for (char c : trimmed)
    if (c != '\\') out += c;
  return out;
}

std::optional<int32_t> ParseInt32(std::string_view text) {
  std::string_view s = TrimNumberSpace(text);
  bool negative = false;
  if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
    negative = s.front() == '-';
    s.remove_prefix(1);
  }
  if (s.empty()) return std::nullopt;
  int64_t v = 0;
  for (char c : s) {
    if (!IsDigit(c)) return std::nullopt;
    v = v * 10 + (c - '0');
    if (v > int64_t{INT32_MAX} + 1) return std::nullopt;
  }
  if (negative) v = -v;
  if (v < INT32_MIN || v > INT32_MAX) return std::nullopt;
  return static_cast<int32_t>(v);
}

std::optional<float> ParseFloat(std::string_view text) {
  std::string_view s = TrimNumberSpace(text);
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  // Decimal digits with an optional point and exponent; no hexadecimal, no infinities, no NaN.
  size_t i = (!s.empty() && s.front() == '-') ? 1 : 0;
  size_t digits = 0;
  while (i < s.size() && IsDigit(s[i])) ++i, ++digits;
  if (i < s.size() && s[i] == '.') {
    ++i;
    while (i < s.size() && IsDigit(s[i])) ++i, ++digits;
  }
  if (digits == 0) return std::nullopt;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    size_t expDigits = 0;
    while (i < s.size() && IsDigit(s[i])) ++i, ++expDigits;
    if (expDigits == 0) return std::nullopt;
  }
  if (i != s.size()) return std::nullopt;
  float f = 0;
#if defined(__cpp_lib_to_chars)
  const auto r = std::from_chars(s.data(), s.data() + s.size(), f, std::chars_format::general);
  if (r.ec != std::errc() || r.ptr != s.data() + s.size()) return std::nullopt;
#else
  // The text was checked above to be a plain decimal number, which strtof reads the same way.
  const std::string cell(s);
  char* end = nullptr;
  errno = 0;
  f = std::strtof(cell.c_str(), &end);
  if (errno == ERANGE || end != cell.c_str() + cell.size()) return std::nullopt;
#endif
  return f;
}

CSVValue ConvertCell(std::string text) {
  if (auto i = ParseInt32(text)) return *i;
  if (auto f = ParseFloat(text)) return *f;
  return text;
}

std::vector<CSVRow> CSVReader::ParseData(std::string_view text) {
  std::vector<CSVRow> rows;
  const auto lines = SplitLines(text);
  if (lines.size() < 2) return rows;

  auto header = std::make_shared<std::vector<std::string>>();
  for (std::string_view cell : SplitCells(lines[0])) header->emplace_back(cell);

  for (size_t i = 1; i < lines.size(); ++i) {
    const auto cells = SplitCells(lines[i]);
    // The first empty first cell ends the table: designers keep notes below it.
    if (cells.empty() || cells[0].empty()) break;
    CSVRow row(static_cast<int>(i + 1), header, cells.size());
    for (size_t j = 0; j < header->size() && j < cells.size(); ++j)
      row.Set((*header)[j], ConvertCell(CleanCell(cells[j])));
    rows.push_back(std::move(row));
  }
  return rows;
}

std::vector<CSVRow> CSVReader::ParseBytes(std::string_view bytes) {
  return ParseData(DecodeTableBytes(bytes));
}

std::filesystem::path CSVReader::PathOf(std::string_view name) const {
  return m_dataFolder / std::filesystem::path(std::string(name) + ".csv");
}

void CSVReader::ReadNew(std::string_view name, const Callback& callback) const {
  const std::filesystem::path path = PathOf(name);
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) {
    eng::log::Error("no file " + path.string());
    return;
  }
  std::ifstream file(path, std::ios::binary);
  if (!file.is_open()) throw TableError(path.string() + ": cannot be opened");
  std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  if (file.bad()) throw TableError(path.string() + ": cannot be read");
  std::vector<CSVRow> rows;
  try {
    rows = ParseBytes(bytes);
  } catch (const std::runtime_error& e) {
    throw TableError(path.string() + ": " + e.what());
  }
  callback(rows);
}

}  // namespace game
