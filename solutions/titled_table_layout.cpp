// Tables copied out of a statistics program's output window as tab-separated text: a title,
// perhaps a spanning row such as "Component", a header row of factor names (often just
// 1 2 3), a row per variable with blank cells where the program hid small loadings, and
// footnotes below.
#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

#include "solutions/cell_number.h"
#include "solutions/delimited_text.h"
#include "solutions/layout_readers.h"

namespace tandelo::solutions {

namespace {

std::size_t FilledCells(const Row& row) {
  return static_cast<std::size_t>(
      std::count_if(row.cells.begin(), row.cells.end(), [](const Cell& cell) { return !cell.text.empty(); }));
}

bool FirstCellEmpty(const Row& row) { return row.cells.front().text.empty(); }

bool IsNumber(std::string_view text) { return ReadCellNumber(text, /*commaIsDecimal=*/true).has_value(); }

// A title: text in the first cell only, and not a number.
bool IsTitle(const Row& row) { return !FirstCellEmpty(row) && FilledCells(row) == 1 && !IsNumber(row.cells.front().text); }

// A row whose first cell is empty: a spanning row ("Component") or the header row.
bool IsHeading(const Row& row) { return FirstCellEmpty(row) && FilledCells(row) >= 1; }

// A header row of factor correlations whose first cell names the rows ("Factor", "Faktor").
bool IsNamedCornerHeader(const Row& row) {
  return !FirstCellEmpty(row) && FilledCells(row) >= 2 && !IsNumber(row.cells.front().text);
}

// Footnotes as programs write them under a table: "Note. ...", "a. Rotation converged ...",
// "Extraction Method: ...".
bool LooksLikeFootnote(std::string_view text) {
  if (text.starts_with("Note.") || text.starts_with("Note:")) return true;
  if (text.size() >= 3 && text[0] >= 'a' && text[0] <= 'z' && text[1] == '.' && text[2] == ' ') return true;
  return text.find("Method") != std::string_view::npos || text.find(':') != std::string_view::npos;
}

bool HasNumberAfterName(const Row& row) {
  return std::any_of(row.cells.begin() + 1, row.cells.end(), [](const Cell& cell) { return IsNumber(cell.text); });
}

// A row of loadings: a name, then a number in some cell or, with every loading hidden, as
// many cells as the header.
bool IsVariableRow(const Row& row, std::size_t headerWidth) {
  if (FilledCells(row) == 1 && LooksLikeFootnote(row.cells.front().text)) return false;
  return HasNumberAfterName(row) || (!FirstCellEmpty(row) && row.cells.size() >= headerWidth);
}

// The cells up to the last that holds text.
std::size_t WidthWithoutTrailingBlanks(const Row& row) {
  std::size_t width = row.cells.size();
  while (width > 0 && row.cells[width - 1].text.empty()) --width;
  return width;
}

bool NamesUniqueness(const std::vector<TableCell>& header) {
  return std::any_of(header.begin(), header.end(), [](const TableCell& cell) {
    std::string lower(cell.text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
    return lower == "uniqueness";
  });
}

}  // namespace

std::optional<LoadingTable> ReadTitledTable(std::string_view text, const std::string& source, bool forced,
                                            TitledContent content) {
  if (!forced && text.find('\t') == std::string_view::npos) return std::nullopt;
  RowReader reader(text, '\t', source);
  std::vector<Row> rows;
  for (Row row; reader.Next(row);) rows.push_back(std::move(row));
  if (rows.empty()) {
    if (!forced) return std::nullopt;
    throw InputError(source, "holds no rows; a title and a table of loadings are needed");
  }

  std::size_t at = 0;
  std::size_t above = 0;  // title and spanning rows
  while (at < rows.size() && IsTitle(rows[at])) ++at, ++above;
  // Spanning rows stand above the header, which also begins with an empty cell.
  while (at + 1 < rows.size() && IsHeading(rows[at]) && FilledCells(rows[at]) == 1 && IsHeading(rows[at + 1])) {
    ++at, ++above;
  }
  const bool cornerNamed = content == TitledContent::kCorrelations && above > 0 && at < rows.size() &&
                           IsNamedCornerHeader(rows[at]);
  if (at >= rows.size() || !(IsHeading(rows[at]) || cornerNamed)) {
    if (!forced) return std::nullopt;
    const Row& last = rows[std::min(at, rows.size() - 1)];
    throw InputError(source, TextPlace{last.line, 1},
                     at >= rows.size() ? "a title but no table below it"
                                       : "a header row of factor names, its first cell empty, is needed here");
  }
  if (above == 0 && !forced) return std::nullopt;  // a plain tab-separated table

  LoadingTable table;
  table.layout = MatrixLayout::kSpssTable;
  table.hasNames = true;
  table.numbersAreNames = true;
  table.commaIsDecimal = true;
  const Row& header = rows[at++];
  const std::size_t headerWidth = std::max<std::size_t>(WidthWithoutTrailingBlanks(header), 2);
  for (std::size_t c = 1; c < WidthWithoutTrailingBlanks(header); ++c) table.header.push_back(ToTableCell(header.cells[c]));
  table.headerEnd = header.cells.back().place;

  for (; at < rows.size() && IsVariableRow(rows[at], headerWidth); ++at) {
    const Row& row = rows[at];
    const std::size_t width = std::max(WidthWithoutTrailingBlanks(row), std::min(row.cells.size(), headerWidth));
    if (width != headerWidth) {
      const TextPlace place = width > headerWidth ? row.cells[headerWidth].place : TextPlace{row.line, 1};
      throw InputError(source, place,
                       "this row has " + std::to_string(width) + " cells, the header row calls for " +
                           std::to_string(headerWidth));
    }
    TableRow& tableRow = table.rows.emplace_back();
    tableRow.name = ToTableCell(row.cells.front());
    for (std::size_t c = 1; c < headerWidth; ++c) tableRow.values.push_back(ToTableCell(row.cells[c]));
  }
  if (table.rows.empty()) {
    if (at < rows.size()) {
      throw InputError(source, TextPlace{rows[at].line, 1}, "a row of loadings, a variable's name first, is needed here");
    }
    throw InputError(source, TextPlace{header.line, 1}, "a title but no rows of loadings below it");
  }

  bool note = false;
  const std::size_t below = rows.size() - at;
  for (; at < rows.size(); ++at) note = note || rows[at].cells.front().text.starts_with("Note");
  if (below > 0) table.ignoredParts.push_back(std::to_string(below) + (below == 1 ? " footnote line" : " footnote lines"));
  if (note || NamesUniqueness(table.header)) table.layout = MatrixLayout::kJamoviJaspTable;
  table.texts = reader.TakeUnquotedTexts();
  return table;
}

}  // namespace tandelo::solutions
