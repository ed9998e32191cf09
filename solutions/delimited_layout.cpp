// Delimited tables: a header row of factor names, then a row per variable, with or without
// a first column of names.
#include <cstddef>
#include <string>
#include <vector>

#include "solutions/cell_number.h"
#include "solutions/delimited_text.h"
#include "solutions/layout_readers.h"

namespace tandelo::solutions {

namespace {

// How the rows below the header are laid out.
struct RowShapes {
  std::size_t firstWidth = 0;    // cells of the first row below the header
  bool anyOneLonger = false;     // a row with a cell more than the header
  bool anyNumberFirst = false;   // a row whose first cell is a number
};

// Whether the file has a first column of variable names: an empty first header cell, the
// layout of write.table (rows a cell longer than the header, which leaves out the names
// column's heading), or a first column with no number at all. A single cell of the first
// column that is not a number is a fault in the loadings, not a name.
bool HasNameColumn(const Row& header, const std::vector<Row>& rows, const RowShapes& shapes) {
  if (header.cells.front().text.empty()) return true;
  if (rows.empty()) return false;
  return shapes.anyOneLonger || !shapes.anyNumberFirst;
}

}  // namespace

DelimitedRows ReadDelimitedRows(std::string_view text, const std::string& source) {
  DelimitedRows read;
  const char separator = DetectSeparator(text);
  read.commaIsDecimal = separator != ',';
  RowReader reader(text, separator, source);
  if (!reader.Next(read.header)) throw InputError(source, "holds no rows; a header row of factor names is needed");
  for (Row row; reader.Next(row);) read.rows.push_back(std::move(row));
  read.texts = reader.TakeUnquotedTexts();
  return read;
}

LoadingTable ReadDelimitedTable(std::string_view text, const std::string& source) {
  DelimitedRows read = ReadDelimitedRows(text, source);
  const Row& header = read.header;
  const std::vector<Row>& rows = read.rows;
  LoadingTable table;
  table.commaIsDecimal = read.commaIsDecimal;
  table.texts = std::move(read.texts);
  RowShapes shapes;
  for (const Row& row : rows) {
    if (&row == &rows.front()) shapes.firstWidth = row.cells.size();
    shapes.anyOneLonger = shapes.anyOneLonger || row.cells.size() == header.cells.size() + 1;
    shapes.anyNumberFirst = shapes.anyNumberFirst || ReadCellNumber(row.cells.front().text, table.commaIsDecimal).has_value();
  }

  table.hasNames = HasNameColumn(header, rows, shapes);
  // The header may or may not have a cell above the names column.
  const bool headerAboveNames = table.hasNames && !(!rows.empty() && shapes.firstWidth == header.cells.size() + 1);
  const std::size_t headerSkip = headerAboveNames ? 1 : 0;
  for (std::size_t c = headerSkip; c < header.cells.size(); ++c) table.header.push_back(ToTableCell(header.cells[c]));
  table.headerEnd = header.cells.back().place;

  const std::size_t rowWidth = table.header.size() + (table.hasNames ? 1 : 0);
  for (const Row& row : rows) {
    if (row.cells.size() != rowWidth) {
      const TextPlace place = row.cells.size() > rowWidth ? row.cells[rowWidth].place : TextPlace{row.line, 1};
      throw InputError(source, place,
                       "this row has " + std::to_string(row.cells.size()) + " cells, the header row calls for " +
                           std::to_string(rowWidth));
    }
    TableRow& tableRow = table.rows.emplace_back();
    std::size_t first = 0;
    if (table.hasNames) {
      tableRow.name = ToTableCell(row.cells.front());
      first = 1;
    }
    for (std::size_t c = first; c < row.cells.size(); ++c) tableRow.values.push_back(ToTableCell(row.cells[c]));
  }
  return table;
}

}  // namespace tandelo::solutions
