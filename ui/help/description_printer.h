// Printing the help text: a copy of the text as it stands, with its styles, laid out in one
// column 540 points wide and cut at line boundaries into blocks at most 720 points high, one
// block per page at the top-left corner of the printable area.
#pragma once

#include <QImage>
#include <QtGlobal>
#include <functional>
#include <memory>
#include <vector>

class QPainter;
class QPrinter;
class QTextDocument;

namespace tandelo::ui {

// The print dialog, offering pages 1 to `pageCount`: the printer the user chose and set up
// (with the pages to print), or null when the user cancelled.
using PrintDialog = std::function<std::unique_ptr<QPrinter>(int pageCount)>;

// The platform's print dialog, modal, with no parent window and no page setup of ours. It
// offers a range of pages, which printing honours, but no "selection" or "current page".
PrintDialog DesktopPrintDialog();

// Page numbers from `first` to `last`, counted from 1; none when `first` is above `last`.
struct PageNumbers {
  int first = 1;
  int last = 0;
  friend bool operator==(const PageNumbers&, const PageNumbers&) = default;
};

// The pages of `pageCount` that the printer was set up to print: all of them, or the range
// chosen in the print dialog, cut to the pages there are.
PageNumbers ChosenPages(const QPrinter& printer, int pageCount);

// Units of the column: points, 72 to the inch.
inline constexpr qreal kPrintColumnWidth = 540;  // 7.5 inches
inline constexpr qreal kPrintBlockHeight = 720;  // 10 inches

// A vertical stretch of the laid-out column: a line, or a block printed on one page.
struct PrintSpan {
  qreal top = 0;
  qreal bottom = 0;
  friend bool operator==(const PrintSpan&, const PrintSpan&) = default;
};

// Cuts lines (any order; lines that overlap, as the cells of one table row do, are never
// separated) into blocks of at most `blockHeight`, top to bottom. A block ends at the end of
// the last line that still fits; only a line taller than a block is cut, into block-high
// pieces.
std::vector<PrintSpan> CutIntoBlocks(std::vector<PrintSpan> lines, qreal blockHeight);

// The styled-text printer: a copy of a document, with its styles, laid out in the column.
class PrintColumn {
 public:
  explicit PrintColumn(const QTextDocument& document);
  ~PrintColumn();

  // The blocks the text is printed in, top to bottom, in column coordinates.
  const std::vector<PrintSpan>& blocks() const { return blocks_; }
  // Draws `block` with its top-left corner at the painter's origin, in points.
  void draw(QPainter& painter, const PrintSpan& block) const;

 private:
  QImage surface_;  // the layout's 72-per-inch surface; outlives the copy that uses it
  std::unique_ptr<QTextDocument> column_;
  std::vector<PrintSpan> blocks_;
};

// Prints the column on `printer`, one block per page, only the pages the printer was set up
// to print, and returns the number of pages drawn. With no page to print (an empty text, a
// range beyond the last page) no print job is started.
int PrintInBlocks(const PrintColumn& column, QPrinter& printer);

}  // namespace tandelo::ui
