/*
 * Judges design tables before the game plays them, gathering every problem as one line of text
 * instead of stopping at the first. CheckTableFiles works out which files each loader will read
 * and hands their raw bytes to CheckTableText, which counts quotes, parses the rows and then
 * applies the range rules chosen by the loader's name. A loader kind with no rule of its own still
 * gets the quote, parse and no-rows checks. The problems keep the order of loaders, then files,
 * then rows.
 */
#include "game/data/table_check.h"

#include <cmath>
#include <fstream>
#include <iterator>
#include <optional>

#include <fmt/format.h>

#include "game/data/csv_reader.h"

namespace game {

namespace {

// Column number (1-based) and name of a header cell.
struct Column {
  size_t number = 0;
  std::string name;
};

// Searches from the right, so the last of several columns with the same name is the one reported.
// The index becomes a spreadsheet-style number: header position 1 gives column 2.
std::optional<Column> FindColumn(const CSVRow& row, std::string_view name) {
  const auto& header = row.Header();
  for (size_t i = header.size(); i-- > 0;)
    if (header[i] == name) return Column{i + 1, header[i]};
  return std::nullopt;
}

// Keeps references to the label and the problem list, so both must outlive the checker.
class RowChecker {
 public:
  RowChecker(const std::string& file, std::vector<std::string>& problems) : m_file(file), m_problems(problems) {}

  // A column absent from the header still gets its problem reported, with the line alone.
  void Report(const CSVRow& row, std::string_view column, const std::string& what) {
    auto c = FindColumn(row, column);
    m_problems.push_back(c ? fmt::format("{}, line {}, column {} ({}): {}", m_file, row.Line(), c->number, c->name, what)
                           : fmt::format("{}, line {}: {}", m_file, row.Line(), what));
  }

  // Gives no value for a missing column or a cell that is neither an int nor a float, so the range
  // rules pass over such cells. Both number types fit a double exactly, which keeps the
  // comparisons exact.
  std::optional<double> Number(const CSVRow& row, std::string_view column) {
    const CSVValue* v = row.Find(column);
    if (!v) return std::nullopt;
    if (auto* i = std::get_if<int32_t>(v)) return double(*i);
    if (auto* f = std::get_if<float>(v)) return double(*f);
    return std::nullopt;
  }

  std::string Text(const CSVRow& row, std::string_view column) {
    const CSVValue* v = row.Find(column);
    return v ? CSVValueText(*v) : std::string();
  }

 private:
  const std::string& m_file;
  std::vector<std::string>& m_problems;
};

// A quote that opens a cell and is never closed runs the rest of the line into one cell.
void CheckQuotes(std::string_view text, const std::string& file, std::vector<std::string>& problems) {
  auto lines = SplitLines(text);
  for (size_t n = 0; n < lines.size(); ++n) {
    size_t quotes = 0;
    size_t lastOpen = 0;
    // Even-numbered quotes close and odd-numbered ones open, so an odd total means the last opener
    // is still open. In a,"b",c" the quotes stand at 2, 4 and 7; the third opens again, and column
    // 8 is reported. This column counts bytes in the line, while RowChecker's counts cells.
    for (size_t i = 0; i < lines[n].size(); ++i)
      if (lines[n][i] == '"' && quotes++ % 2 == 0) lastOpen = i;
    if (quotes % 2 != 0)
      problems.push_back(fmt::format("{}, line {}, column {}: a quote that is never closed", file, n + 1,
                                     lastOpen + 1));
  }
}

}  // namespace

std::vector<std::string> CheckTableText(std::string_view loaderName, std::string_view bytes,
                                        const std::string& file) {
  std::vector<std::string> problems;
  const std::string text = bytes.starts_with("\xEF\xBB\xBF") ? std::string(bytes.substr(3)) : std::string(bytes);
  CheckQuotes(text, file, problems);
  std::vector<CSVRow> rows;
  try {
    rows = CSVReader::ParseBytes(bytes);
  } catch (const std::exception& e) {
    // Without rows there is nothing more to check, but the quote problems already found are
    // returned too and often explain the parse error.
    problems.push_back(file + ": " + e.what());
    return problems;
  }
  if (rows.empty()) {
    problems.push_back(fmt::format("{}, line 2: the table has no rows", file));
    return problems;
  }
  RowChecker c(file, problems);
  for (const CSVRow& row : rows) {
    if (loaderName == "LoadFish") {
      auto t = c.Number(row, "CoolTime");
      // Written as a negated "finite and positive" so that NaN is caught too; a plain *t <= 0 is
      // false for NaN.
      if (t && !(std::isfinite(*t) && *t > 0)) c.Report(row, "CoolTime", fmt::format("{} seconds; a fish takes more than 0", *t));
    } else if (loaderName == "LoadCustomerCount") {
      auto lo = c.Number(row, "MinCustomer");
      auto hi = c.Number(row, "MaxCustomer");
      if (lo && *lo < 0) c.Report(row, "MinCustomer", fmt::format("{} customers; at least 0", *lo));
      // Equal bounds pass: 3 to 3 is a fixed count, while 5 to 3 is reported.
      if (lo && hi && *lo > *hi)
        c.Report(row, "MinCustomer", fmt::format("{} is more than MaxCustomer {}", *lo, *hi));
    } else if (loaderName == "LoadStage") {
      // Only TRUE opens a stage; anything else reads as closed, so a typo closes it quietly.
      const std::string open = c.Text(row, "Open");
      std::string upper;
      for (char ch : open) upper += char(ch >= 'a' && ch <= 'z' ? ch - 'a' + 'A' : ch);
      if (upper != "TRUE" && upper != "FALSE") c.Report(row, "Open", "\"" + open + "\"; TRUE or FALSE");
    } else if (loaderName == "LoadSushi") {
      auto price = c.Number(row, "Price");
      if (price && *price < 0) c.Report(row, "Price", fmt::format("{}; a dish costs 0 or more", *price));
    }
  }
  return problems;
}

std::vector<std::string> CheckTableFiles(const CSVReader& reader, const TableSet& tables) {
  std::vector<std::string> problems;
  auto check = [&](std::string_view loaderName, const std::string& name) {
    const auto path = reader.PathOf(std::string(kTableFolder) + "/" + name);
    std::ifstream in(path, std::ios::binary);
    if (!in) {
      // A missing file costs one problem and the walk goes on, so one run names all the missing
      // tables.
      problems.push_back(fmt::format("{}: no such table (tables/tables.json names it)", path.string()));
      return;
    }
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto found = CheckTableText(loaderName, bytes, path.string());
    problems.insert(problems.end(), found.begin(), found.end());
  };
  for (const auto& loader : tables.csvtoScripts) {
    if (!loader) continue;
    if (auto* progress = dynamic_cast<const LoadStageProgress*>(loader.get())) {
      // A progress loader has one file per stage number, named by the same function the loader
      // uses, so the files checked are the files later read.
      for (int32_t no : progress->stageNoList) check(loader->LoaderName(), LoadStageProgress::StageFileName(loader->m_tableName, no));
    } else {
      check(loader->LoaderName(), loader->m_tableName);
    }
  }
  return problems;
}

}  // namespace game
