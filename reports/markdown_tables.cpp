/*
 * Writes the tables as Markdown pipe tables, each with its number and title above and its note
 * below. Pipe tables know neither spans nor several header rows, so cells are first spread to one
 * per column and the header rows folded into one.
 */
#include <string>
#include <vector>

#include "reports/markup_text.h"
#include "reports/table_writers.h"

namespace tandelo::reports {

namespace {

std::string MarkdownOf(const RichText& text) { return MarkedUp(text, {MarkdownText, "*", "*", "**", "**"}); }

// A row's cells one per column: a cell across columns in the first of them, the rest empty.
std::vector<std::string> MarkdownColumnCells(const TableRow& row) {
  std::vector<std::string> cells;
  for (const TableCell& cell : row) {
    cells.push_back(MarkdownOf(cell.text));
    // A span of 3 adds two empty cells, a span of 1 none; a span of 0 would drop the cell just
    // added.
    cells.resize(cells.size() + cell.span - 1);
  }
  return cells;
}

void WriteMarkdownRow(const std::vector<std::string>& cells, OutputBuffer& out) {
  out << '|';
  for (const std::string& cell : cells) out << ' ' << cell << " |";
  out << '\n';
}

// A pipe table has one header row: each column's heading after the headings over it.
std::vector<std::string> MarkdownJoinedHeader(const PaperTable& table) {
  std::vector<std::string> joined(table.ColumnCount());
  for (const TableRow& row : table.header) {
    std::size_t column = 0;
    for (const TableCell& cell : row) {
      const std::string text = MarkdownOf(cell.text);
      // A heading "A" over the columns "I" and "II" gives "A I" and "A II". The second bound keeps
      // a header row wider than the column count inside the vector.
      for (std::size_t c = column; c < column + cell.span && c < joined.size(); ++c) {
        if (!text.empty()) joined[c] += (joined[c].empty() ? "" : " ") + text;
      }
      column += cell.span;
    }
  }
  return joined;
}

}  // namespace

void WriteMarkdownTables(std::span<const PaperTable> tables, OutputBuffer& out) {
  for (std::size_t t = 0; t < tables.size(); ++t) {
    const PaperTable& table = tables[t];
    // Without the blank line the next heading would run on from the table or note before it.
    if (t > 0) out << '\n';
    out << "**Table " << std::to_string(table.number) << "**\n\n*" << MarkdownText(table.title) << "*\n\n";
    WriteMarkdownRow(MarkdownJoinedHeader(table), out);
    out << '|';
    // The delimiter row must have as many cells as the header, which is sized by the same column
    // count.
    for (std::size_t c = 0; c < table.ColumnCount(); ++c) out << (c == 0 ? " :-- |" : " :-: |");
    out << '\n';
    for (const TableRow& row : table.body) WriteMarkdownRow(MarkdownColumnCells(row), out);
    if (!table.note.empty()) out << "\n*Note.* " << MarkdownOf(table.note) << '\n';
  }
}

}  // namespace tandelo::reports
