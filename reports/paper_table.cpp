#include "reports/paper_table.h"

#include <algorithm>
#include <utility>

#include "solutions/utf8_text.h"

namespace tandelo::reports {

std::string PlainText(const RichText& text) {
  std::string plain;
  for (const TextRun& run : text) plain += run.text;
  return plain;
}

void Append(RichText& text, std::string_view more, bool italic) {
  if (more.empty()) return;
  if (!text.empty() && text.back().italic == italic && !text.back().bold) {
    text.back().text += more;
  } else {
    text.push_back({.text = std::string(more), .italic = italic});
  }
}

void TrimEnd(RichText& text) {
  while (!text.empty() && text.back().text.ends_with(' ')) text.back().text.pop_back();
}

RichText Words(std::string_view text) { return {{.text = std::string(text)}}; }

RichText Symbol(std::string_view symbol, std::string_view after) {
  RichText text;
  Append(text, symbol, true);
  Append(text, after);
  return text;
}

TableCell StubCell(RichText text) { return {.text = std::move(text), .align = CellAlign::Left}; }

TableCell StubCell(std::string text, bool italic) {
  return {.text = {{.text = std::move(text), .italic = italic}}, .align = CellAlign::Left};
}

TableCell FigureCell(std::string text, bool bold, std::size_t span) {
  return {.text = {{.text = std::move(text), .bold = bold}}, .span = span};
}

TableCell HeadingCell(std::string text, bool italic, std::size_t span) {
  return {.text = {{.text = std::move(text), .italic = italic}}, .span = span};
}

std::size_t PaperTable::ColumnCount() const {
  std::size_t columns = 0;
  if (!header.empty()) {
    for (const TableCell& cell : header.back()) columns += cell.span;
  }
  return columns;
}

TableRow SectionRow(std::string text, std::size_t columns) {
  TableCell cell = StubCell(std::move(text), /*italic=*/true);
  cell.span = columns;
  return {std::move(cell)};
}

namespace {

// A serif face's digits are half as wide as its type is high, and so are most small letters
// and signs on average; capitals are wider.
double TextWidthPoints(const RichText& text, int typePoints) {
  double ems = 0.0;
  for (const TextRun& run : text) {
    for (const char c : run.text) {
      if (!solutions::StartsCharacter(c)) continue;
      ems += (c >= 'A' && c <= 'Z' ? 0.7 : 0.5) * (run.bold ? 1.05 : 1.0);
    }
  }
  return ems * typePoints;
}

}  // namespace

double CellPaddingPoints(int typePoints) { return 0.4 * typePoints; }

std::vector<double> ColumnWidthsPoints(const PaperTable& table, int typePoints) {
  // The padding on both sides, and a tenth of an em to spare: a word processor that measures
  // a cell's room a hair short of its width (LibreOffice does) would otherwise break a
  // column's widest figure, such as an n of "207", over two lines.
  const double padding = 2 * CellPaddingPoints(typePoints) + 0.1 * typePoints;
  std::vector<double> widths(table.ColumnCount(), padding);
  // Cells of one column first, then the spanning ones widen the columns they cover evenly.
  for (const bool spanning : {false, true}) {
    for (const std::vector<TableRow>* rows : {&table.header, &table.body}) {
      for (const TableRow& row : *rows) {
        std::size_t column = 0;
        for (const TableCell& cell : row) {
          const std::size_t end = std::min(column + cell.span, widths.size());
          if ((cell.span > 1) == spanning && column < end) {
            double room = 0.0;
            for (std::size_t c = column; c < end; ++c) room += widths[c];
            const double needed = TextWidthPoints(cell.text, typePoints) + padding;
            if (needed > room) {
              for (std::size_t c = column; c < end; ++c) widths[c] += (needed - room) / static_cast<double>(end - column);
            }
          }
          column += cell.span;
        }
      }
    }
  }
  return widths;
}

double NoteIndentPoints(const PaperTable& table, const PageFit& fit) {
  const double text = (fit.landscape ? kPageHeightPoints : kPageWidthPoints) - 2 * kMarginPoints;
  double width = 0.0;
  for (const double column : ColumnWidthsPoints(table, fit.typePoints)) width += column;
  return std::max(0.0, text - std::max(width, text / 2));
}

PageFit FitOnPage(std::span<const PaperTable> tables) {
  const auto fits = [tables](double room, int typePoints) {
    return std::all_of(tables.begin(), tables.end(), [&](const PaperTable& table) {
      const std::vector<double> widths = ColumnWidthsPoints(table, typePoints);
      double width = 0.0;
      for (const double column : widths) width += column;
      return width <= room;
    });
  };
  constexpr int kLargestType = 10;
  constexpr int kSmallestType = 5;
  if (fits(kPageWidthPoints - 2 * kMarginPoints, kLargestType)) return {.landscape = false, .typePoints = kLargestType};
  for (int type = kLargestType; type > kSmallestType; --type) {
    if (fits(kPageHeightPoints - 2 * kMarginPoints, type)) return {.landscape = true, .typePoints = type};
  }
  return {.landscape = true, .typePoints = kSmallestType};
}

}  // namespace tandelo::reports
