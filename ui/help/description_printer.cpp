#include "ui/help/description_printer.h"

#include <QAbstractTextDocumentLayout>
#include <QImage>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <algorithm>

namespace tandelo::ui {
namespace {

// A surface of 72 dots to the inch for the layout, so that a point of a point-sized font and
// a pixel of a form-sized one (the help text's) both come out as one point on paper.
QImage PointSurface() {
  constexpr int kDotsPerMetreAt72PerInch = 2835;
  QImage surface(1, 1, QImage::Format_RGB32);
  surface.setDotsPerMeterX(kDotsPerMetreAt72PerInch);
  surface.setDotsPerMeterY(kDotsPerMetreAt72PerInch);
  return surface;
}

// Every laid-out line, in document coordinates (a table cell's lines are placed relative to
// their cell, so they are moved by the cell's offset).
std::vector<PrintSpan> Lines(const QTextDocument& document) {
  std::vector<PrintSpan> lines;
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
    const QTextLayout* layout = block.layout();
    const qreal origin = document.documentLayout()->blockBoundingRect(block).top() -
                         layout->boundingRect().top();
    for (int i = 0; i < layout->lineCount(); ++i) {
      const QTextLine line = layout->lineAt(i);
      lines.push_back({origin + line.y(), origin + line.y() + line.height()});
    }
  }
  return lines;
}

}  // namespace

PrintDialog DesktopPrintDialog() {
  return [](int pageCount) -> std::unique_ptr<QPrinter> {
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    QPrintDialog dialog(printer.get());
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
    dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
    if (pageCount > 0) {
      dialog.setMinMax(1, pageCount);
      dialog.setFromTo(1, pageCount);  // the range starts as every page; "Print all" is chosen
    }
    if (dialog.exec() != QDialog::Accepted) return nullptr;
    return printer;
  };
}

PageNumbers ChosenPages(const QPrinter& printer, int pageCount) {
  if (printer.printRange() != QPrinter::PageRange || printer.fromPage() < 1)
    return {1, pageCount};
  const int last = printer.toPage() < 1 ? pageCount : std::min(printer.toPage(), pageCount);
  return {printer.fromPage(), last};
}

std::vector<PrintSpan> CutIntoBlocks(std::vector<PrintSpan> lines, qreal blockHeight) {
  std::ranges::sort(lines, {}, &PrintSpan::top);
  std::vector<PrintSpan> bands;  // overlapping lines, which no cut may separate
  for (const PrintSpan& line : lines) {
    if (!bands.empty() && line.top < bands.back().bottom)
      bands.back().bottom = std::max(bands.back().bottom, line.bottom);
    else
      bands.push_back(line);
  }
  std::vector<PrintSpan> blocks;
  for (const PrintSpan& band : bands) {
    if (!blocks.empty() && band.bottom - blocks.back().top <= blockHeight) {
      blocks.back().bottom = band.bottom;
      continue;
    }
    qreal top = band.top;
    for (; band.bottom - top > blockHeight; top += blockHeight)
      blocks.push_back({top, top + blockHeight});
    blocks.push_back({top, band.bottom});
  }
  return blocks;
}

PrintColumn::PrintColumn(const QTextDocument& document)
    : surface_(PointSurface()), column_(document.clone()) {
  column_->documentLayout()->setPaintDevice(&surface_);
  column_->setUseDesignMetrics(true);  // the printer's widths, not a screen's hinted ones
  column_->setDocumentMargin(0);
  column_->setTextWidth(kPrintColumnWidth);
  if (!column_->isEmpty()) blocks_ = CutIntoBlocks(Lines(*column_), kPrintBlockHeight);
}

PrintColumn::~PrintColumn() = default;

void PrintColumn::draw(QPainter& painter, const PrintSpan& block) const {
  QAbstractTextDocumentLayout::PaintContext context;
  context.clip = QRectF(0, block.top, kPrintColumnWidth, block.bottom - block.top);
  context.palette.setColor(QPalette::Text, Qt::black);
  painter.save();
  painter.translate(0, -block.top);
  painter.setClipRect(context.clip);
  column_->documentLayout()->draw(&painter, context);
  painter.restore();
}

int PrintInBlocks(const PrintColumn& column, QPrinter& printer) {
  const std::vector<PrintSpan>& blocks = column.blocks();
  const PageNumbers pages = ChosenPages(printer, static_cast<int>(blocks.size()));
  if (pages.first > pages.last) return 0;

  QPainter painter;
  if (!painter.begin(&printer)) return 0;
  const qreal devicePerPoint = printer.resolution() / 72.0;
  painter.scale(devicePerPoint, devicePerPoint);
  int drawn = 0;
  for (int page = pages.first; page <= pages.last; ++page) {
    if (drawn > 0) printer.newPage();
    column.draw(painter, blocks[static_cast<std::size_t>(page - 1)]);
    ++drawn;
  }
  painter.end();
  return drawn;
}

}  // namespace tandelo::ui
