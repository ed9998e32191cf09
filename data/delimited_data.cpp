// Raw data from delimited text: a header row of column names, then a row per case.
#include <cstddef>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "data/data_files.h"
#include "solutions/cell_number.h"
#include "solutions/delimited_text.h"
#include "solutions/input_error.h"

namespace tandelo::data {

namespace {

using solutions::InputError;
using solutions::Quoted;
using solutions::Row;
using solutions::RowReader;

// The cells statistics packages and R write for a value that is missing.
bool IsMissingCell(std::string_view cell) { return cell.empty() || cell == "NA" || cell == "."; }

// The columns the header row names, all different and none empty.
std::vector<DataColumn> ColumnsOf(const Row& header, const std::string& source) {
  std::vector<DataColumn> columns;
  std::unordered_map<std::string_view, std::size_t> seen;
  for (const solutions::Cell& cell : header.cells) {
    const std::size_t number = columns.size() + 1;
    if (cell.text.empty()) {
      throw InputError(source, cell.place, "column " + std::to_string(number) + " has no name in the header row");
    }
    const auto [earlier, added] = seen.emplace(cell.text, number);
    if (!added) {
      throw InputError(source, cell.place,
                       "the name " + Quoted(cell.text) + " is given to column " + std::to_string(earlier->second) +
                           " and to column " + std::to_string(number));
    }
    columns.emplace_back().name = std::string(cell.text);
  }
  return columns;
}

void RequireNoLongerThanHeader(const Row& row, std::size_t width, const std::string& source) {
  if (row.cells.size() <= width) return;
  throw InputError(source, row.cells[width].place,
                   "this row has " + std::to_string(row.cells.size()) + " cells, the header row names " +
                       std::to_string(width) + " columns");
}

// Every case's numbers, and which columns hold a text: the first pass over the rows.
void ReadNumbers(RowReader& reader, std::vector<DataColumn>& columns, bool commaIsDecimal, DataTable& table) {
  constexpr double kMissing = std::numeric_limits<double>::quiet_NaN();
  for (Row row; reader.Next(row);) {
    RequireNoLongerThanHeader(row, columns.size(), table.source);
    ++table.caseCount;
    // A row shorter than the header leaves its last columns missing, as spreadsheets that
    // drop trailing empty cells write them.
    for (std::size_t c = 0; c < columns.size(); ++c) {
      DataColumn& column = columns[c];
      const std::string_view cell = c < row.cells.size() ? row.cells[c].text : std::string_view();
      std::optional<double> number;
      if (!IsMissingCell(cell)) {
        number = solutions::ReadCellNumber(cell, commaIsDecimal);
        if (!number && column.numeric) {
          column.numeric = false;
          column.firstTextCase = table.caseCount;
          column.firstTextPlace = row.cells[c].place;
        }
      }
      if (column.numeric) column.values.push_back(number.value_or(kMissing));
    }
  }
}

// The cells of the text columns as written: the second pass, only when there are any.
void ReadTexts(std::string_view text, char separator, std::vector<DataColumn>& columns, const std::string& source) {
  RowReader reader(text, separator, source);
  Row row;
  reader.Next(row);  // the header
  while (reader.Next(row)) {
    for (std::size_t c = 0; c < columns.size(); ++c) {
      if (columns[c].numeric) continue;
      const std::string_view cell = c < row.cells.size() ? row.cells[c].text : std::string_view();
      columns[c].texts.emplace_back(IsMissingCell(cell) ? std::string_view() : cell);
    }
  }
}

}  // namespace

DataTable ReadDelimitedData(std::string_view text, std::string source) {
  DataTable table;
  table.source = std::move(source);
  const char separator = solutions::DetectSeparator(text);
  const bool commaIsDecimal = separator != ',';

  RowReader reader(text, separator, table.source);
  Row header;
  if (!reader.Next(header)) throw InputError(table.source, "holds no rows; a header row of column names is needed");
  std::vector<DataColumn> columns = ColumnsOf(header, table.source);
  ReadNumbers(reader, columns, commaIsDecimal, table);
  if (table.caseCount == 0) throw InputError(table.source, "holds no row of data below the header row");

  bool anyText = false;
  for (DataColumn& column : columns) {
    if (column.numeric) continue;
    anyText = true;
    column.values = {};
    column.texts.reserve(table.caseCount);
  }
  if (anyText) ReadTexts(text, separator, columns, table.source);
  table.columns = std::move(columns);
  return table;
}

}  // namespace tandelo::data
