// A table for a paper as APA style (7th edition) lays it out, before it is written in any
// format: a number and a title above, a header of one or more rows (a spanning heading over
// the columns it groups, then a heading for each column), the body, and a note below; rules
// only above the header, below it and below the body. The writers of Word, OpenDocument,
// LaTeX, HTML and Markdown all take this one description, so they hold the same cells.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tandelo::reports {

// A stretch of text in one style. Texts are UTF-8 as read; the writers escape them.
struct TextRun {
  std::string text;
  bool italic = false;
  bool bold = false;
};
using RichText = std::vector<TextRun>;

// The text of the runs one after another, without their styles.
std::string PlainText(const RichText& text);

// Appends `more` to the text, in italics when asked (for a statistical symbol: n, p, rc, s),
// joining the last run when it has the same style.
void Append(RichText& text, std::string_view more, bool italic = false);

// Takes the blanks off the end of the text (a note's last sentence leaves one).
void TrimEnd(RichText& text);

// Words, or a statistical symbol in italics followed by words: Symbol("p", " (permuted)").
RichText Words(std::string_view text);
RichText Symbol(std::string_view symbol, std::string_view after = {});

enum class CellAlign { Left, Center };

struct TableCell {
  RichText text;
  std::size_t span = 1;  // the columns it covers, from its own to the right
  CellAlign align = CellAlign::Center;
};

// The first column's cells name the rows (left-aligned); figures are centred.
TableCell StubCell(std::string text, bool italic = false);
TableCell StubCell(RichText text);
TableCell FigureCell(std::string text, bool bold = false, std::size_t span = 1);
// A heading in the header: centred, its statistical symbol (n, p, rc, s) in italics when asked.
TableCell HeadingCell(std::string text, bool italic = false, std::size_t span = 1);

using TableRow = std::vector<TableCell>;

struct PaperTable {
  std::size_t number = 1;  // "Table 1"
  std::string title;       // in title case, shown in italics below the number
  std::vector<TableRow> header;  // the last row has a heading for every column
  std::vector<TableRow> body;    // each row covers every column
  RichText note;                 // follows "Note."; empty when there is none

  std::size_t ColumnCount() const;
};

// A body row that heads a part of the body (as "Factor correlations"): one italic cell from
// the first column to the last.
TableRow SectionRow(std::string text, std::size_t columns);

// How the tables of one file fit on a page: upright, or on a page turned sideways where the
// widest is too wide, in the type size that lets it fit (it never splits into tables).
struct PageFit {
  bool landscape = false;
  int typePoints = 10;
};

// The page every format lays out for: A4, with margins of 2.54 cm (1 inch) as APA asks.
inline constexpr double kPageWidthPoints = 595.3;
inline constexpr double kPageHeightPoints = 841.9;
inline constexpr double kMarginPoints = 72.0;

PageFit FitOnPage(std::span<const PaperTable> tables);

// How far a table's note stops short of the right margin, so that it runs as wide as the table
// (but never narrower than half the page's text).
double NoteIndentPoints(const PaperTable& table, const PageFit& fit);

// The blank a cell leaves either side of its text, in type of that size.
double CellPaddingPoints(int typePoints);

// The width of each column in type of that size, padding included: room for its widest cell,
// and for a spanning cell as wide as all its columns together.
std::vector<double> ColumnWidthsPoints(const PaperTable& table, int typePoints);

}  // namespace tandelo::reports
