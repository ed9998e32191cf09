/*
 * Draws the rc matrix as a standalone picture: title, factor names, coloured cells, framed pairs
 * and a colour key. The constructor does the whole layout from the font's metrics, fixing cell
 * size, name margins and total size. Paint and its helpers then only place things by those
 * numbers, so a change to the layout must be made in both places. MatrixImage ties the two
 * together by sizing an image from the layout and painting into it.
 */
#include "ui/compare/rc_matrix_picture.h"

#include <QFontMetrics>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <algorithm>
#include <vector>

#include "ui/compare/comparison_summary.h"
#include "ui/shared/qt_text.h"
#include "ui/shared/cell_colours.h"

namespace tandelo::ui {
namespace {

constexpr int kMargin = 16;
constexpr int kGap = 8;
constexpr int kKeyWidth = 240;
constexpr int kKeyHeight = 14;
// Up to this many factors on a side every cell shows its rc; beyond, cells shrink to
// colour alone so that the picture stays a sensible size.
constexpr std::size_t kMostFactorsWithTexts = 30;
constexpr int kLargestPictureSide = 4000;
constexpr int kLargestNameWidth = 160;
constexpr int kLargestImageSide = 8000;

QString Title(const ComparisonOutcome& outcome) {
  return outcome.Rotated() ? QStringLiteral("Coefficient of congruence rc after Procrustes rotation of B toward A")
                          : QStringLiteral("Coefficient of congruence rc");
}

// Which solution runs down and which across.
QString Axes(const ComparisonOutcome& outcome) {
  return QStringLiteral("Rows: factors of A (%1); columns: factors of B (%2)")
      .arg(ShownSource(outcome.Compared().A()), ShownSource(outcome.Compared().B()));
}

// Every how many-th name fits beside its neighbours when cells are `cell` pixels apart.
std::size_t NameStep(int cell, int textHeight) {
  // Rounds (textHeight + 2) / cell up, and never goes below 1. Text 16 pixels high beside 4-pixel
  // cells gives (16 + 2 + 3) / 4 = 5, so every fifth name is drawn; with 24-pixel cells every name
  // is.
  return static_cast<std::size_t>(std::max(1, (textHeight + 2 + cell - 1) / cell));
}

}  // namespace

// rows_ and columns_ are read from picture_, so the class must declare picture_ before them:
// members are initialised in declaration order.
RcMatrixPicture::RcMatrixPicture(const ComparisonOutcome& outcome, QFont font)
    : outcome_(outcome),
      picture_(presentation::RcPictureOf(outcome.Compared())),
      font_(std::move(font)),
      rows_(picture_.Rows()),
      columns_(picture_.Columns()) {
  const QFontMetrics metrics(font_);
  const std::size_t most = std::max(rows_, columns_);
  cellTexts_ = most <= kMostFactorsWithTexts;
  if (cellTexts_) {
    // Sized for a signed two-decimal text plus padding, with 44 pixels as the least width.
    cellWidth_ = std::max(metrics.horizontalAdvance(QStringLiteral("+1.00")) + 12, 44);
    cellHeight_ = metrics.height() + 10;
  } else {
    // Cells are square here and share the largest side among the factors: 200 factors get 4000 /
    // 200 = 20 pixels each, 31 would get 129 and are held to 24. The lower bound of 4 wins over
    // the side limit, so beyond 1000 factors the grid grows past 4000 pixels. The division is safe
    // from zero because an empty matrix takes the other branch.
    cellWidth_ = cellHeight_ = std::clamp(kLargestPictureSide / static_cast<int>(most), 4, 24);
  }
  nameWidth_ = 0;
  for (const std::string& name : picture_.rowNames)
    nameWidth_ = std::max(nameWidth_, metrics.horizontalAdvance(Utf8(name)));
  // The cap matches the width at which paintNames elides, so a very long name is shortened instead
  // of widening the margin.
  nameWidth_ = std::min(nameWidth_, kLargestNameWidth) + kGap;
  int widestB = 0;
  for (const std::string& name : picture_.columnNames)
    widestB = std::max(widestB, metrics.horizontalAdvance(Utf8(name)));
  // B's names stand upright over their columns when they fit, else they are turned.
  nameHeight_ = (cellTexts_ && widestB <= cellWidth_ - 4) ? metrics.height() + kGap
                                                           : std::min(widestB, kLargestNameWidth) + kGap;
  // Leaves room for two lines of text, the title and the axes line.
  top_ = kMargin + 2 * metrics.height() + kGap;
  const int width = kMargin + nameWidth_ + static_cast<int>(columns_) * cellWidth_ + kMargin;
  // Adds up the same parts paintKey steps through: names, cells, two gaps, the key bar and space
  // below it for its labels.
  const int height = top_ + nameHeight_ + static_cast<int>(rows_) * cellHeight_ + kGap * 2 + kKeyHeight +
                     metrics.height() * 2 + kMargin;
  const int titleWidth = kMargin * 2 + std::max(metrics.horizontalAdvance(Title(outcome_)),
                                                metrics.horizontalAdvance(Axes(outcome_)));
  // The last term keeps at least 16 * 2 + 240 + 200 = 472 pixels, so that a small matrix still has
  // space for the key and the note beside it.
  size_ = QSize(std::max({width, titleWidth, kMargin * 2 + kKeyWidth + 200}), height);
}

// Draws in the picture's own coordinates, from (0, 0) to size_; the caller places or scales it
// through the painter. The painter's state is restored at the end.
void RcMatrixPicture::Paint(QPainter& painter) const {
  painter.save();
  painter.setFont(font_);
  painter.fillRect(QRect(QPoint(0, 0), size_), Qt::white);
  painter.setPen(Qt::black);
  const QFontMetrics metrics(font_);
  QFont bold = font_;
  bold.setBold(true);
  painter.setFont(bold);
  painter.drawText(QPoint(kMargin, kMargin + metrics.ascent()), Title(outcome_));
  painter.setFont(font_);
  painter.drawText(QPoint(kMargin, kMargin + metrics.height() + metrics.ascent()), Axes(outcome_));
  paintNames(painter);
  paintCells(painter);
  paintKey(painter);
  painter.restore();
}

void RcMatrixPicture::paintNames(QPainter& painter) const {
  const QFontMetrics metrics(font_);
  const int left = kMargin + nameWidth_;
  const int top = top_ + nameHeight_;
  const bool upright = nameHeight_ == metrics.height() + kGap;

  // Upright names fit their own column, so none is skipped. Turned names take up their text height
  // across the columns and may need thinning out.
  const std::size_t stepB = upright ? 1 : NameStep(cellWidth_, metrics.height());
  for (std::size_t fb = 0; fb < columns_; fb += stepB) {
    const QString name = metrics.elidedText(Utf8(picture_.columnNames[fb]), Qt::ElideRight, kLargestNameWidth);
    const int x = left + static_cast<int>(fb) * cellWidth_;
    if (upright) {
      painter.drawText(QRect(x, top_, cellWidth_, nameHeight_ - kGap / 2), Qt::AlignHCenter | Qt::AlignBottom, name);
    } else {
      painter.save();
      // Moves the origin to the foot of the name area, near the column's middle, then turns it so
      // that the text runs upward away from the cells. The shift by ascent and descent centres the
      // glyphs, since text is drawn from its baseline. Saving and restoring keeps the turns from
      // adding up over the columns.
      painter.translate(x + (cellWidth_ + metrics.ascent()) / 2 - metrics.descent(), top - kGap / 2);
      painter.rotate(-90);
      painter.drawText(QPoint(0, 0), name);
      painter.restore();
    }
  }
  const std::size_t stepA = NameStep(cellHeight_, metrics.height());
  for (std::size_t fa = 0; fa < rows_; fa += stepA) {
    const QString name = metrics.elidedText(Utf8(picture_.rowNames[fa]), Qt::ElideRight, kLargestNameWidth);
    const int y = top + static_cast<int>(fa) * cellHeight_;
    // The box is as high as the text, not the cell, and is centred on the row: with 4-pixel cells
    // and 16-pixel text it starts 6 pixels above the row.
    painter.drawText(QRect(kMargin, y + (cellHeight_ - metrics.height()) / 2, nameWidth_ - kGap, metrics.height()),
                     Qt::AlignRight | Qt::AlignVCenter, name);
  }
}

// Works in layers: all fills and texts first, then the grid, then the frames, so that no
// neighbouring cell or grid line covers a frame.
void RcMatrixPicture::paintCells(QPainter& painter) const {
  const int left = kMargin + nameWidth_;
  const int top = top_ + nameHeight_;
  QFont bold = font_;
  bold.setBold(true);
  for (std::size_t fa = 0; fa < rows_; ++fa) {
    for (std::size_t fb = 0; fb < columns_; ++fb) {
      const presentation::RcCell& shown = picture_.At(fa, fb);
      const QRect cell(left + static_cast<int>(fb) * cellWidth_, top + static_cast<int>(fa) * cellHeight_, cellWidth_,
                       cellHeight_);
      painter.fillRect(cell, BackgroundOf(shown.colour));
      if (cellTexts_) {
        painter.setPen(TextColourOf(shown.colour));
        painter.setFont(shown.matched ? bold : font_);
        painter.drawText(cell, Qt::AlignCenter, Utf8(shown.text));
      }
    }
  }
  // A thin grid where cells are large enough for it, then the matched pairs framed.
  if (cellTexts_) {
    painter.setPen(QPen(QColor(255, 255, 255), 1));
    // Starts at 1 and stops before the end, so lines run only between cells and not around the
    // outside.
    for (std::size_t fb = 1; fb < columns_; ++fb) {
      const int x = left + static_cast<int>(fb) * cellWidth_;
      painter.drawLine(x, top, x, top + static_cast<int>(rows_) * cellHeight_);
    }
    for (std::size_t fa = 1; fa < rows_; ++fa) {
      const int y = top + static_cast<int>(fa) * cellHeight_;
      painter.drawLine(left, y, left + static_cast<int>(columns_) * cellWidth_, y);
    }
  }
  // Black outside, white inside: the frame shows on the palest and the darkest cells.
  const int frame = cellTexts_ ? 2 : std::max(1, cellWidth_ / 6);
  painter.setBrush(Qt::NoBrush);
  for (const auto& [row, column] : picture_.frames) {
    const QRectF cell(left + static_cast<int>(column) * cellWidth_, top + static_cast<int>(row) * cellHeight_,
                      cellWidth_, cellHeight_);
    painter.setPen(QPen(Qt::black, frame, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    // A pen is centred on its path, so moving in by half its width keeps the frame inside the
    // cell. With a width of 2 the black covers pixels 0 to 2 from the edge, and the white line,
    // centred at 2.5, covers 2 to 3.
    painter.drawRect(cell.adjusted(frame / 2.0, frame / 2.0, -frame / 2.0, -frame / 2.0));
    if (cellTexts_) {
      painter.setPen(QPen(Qt::white, 1, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
      painter.drawRect(cell.adjusted(frame + 0.5, frame + 0.5, -frame - 0.5, -frame - 0.5));
    }
  }
  // The loop may leave the bold font set, and paintKey draws with whatever font the painter has.
  painter.setFont(font_);
}

void RcMatrixPicture::paintKey(QPainter& painter) const {
  const QFontMetrics metrics(font_);
  const int y = top_ + nameHeight_ + static_cast<int>(rows_) * cellHeight_ + kGap * 2;
  const int x = kMargin + metrics.horizontalAdvance(QStringLiteral("rc ")) + kGap;
  painter.setPen(Qt::black);
  painter.drawText(QRect(kMargin, y, x - kMargin, kKeyHeight), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("rc"));
  // The scale runs straight between the key's steps, so a gradient through them is the scale.
  const std::vector<presentation::KeyStep> key = presentation::ColourKey();
  // Maps rc from -1..1 to the 0..1 a gradient expects: rc 0 lands at 0.5, and rc 0.5 at 0.75,
  // which is 180 pixels along the 240-pixel bar.
  const auto at = [](const presentation::KeyStep& step) { return (step.rc + 1.0) / 2.0; };
  QLinearGradient gradient(x, 0, x + kKeyWidth, 0);
  for (const presentation::KeyStep& step : key) gradient.setColorAt(at(step), ToQColor(step.colour));
  painter.fillRect(QRect(x, y, kKeyWidth, kKeyHeight), gradient);
  painter.setPen(QColor(120, 120, 120));
  painter.drawRect(QRect(x, y, kKeyWidth, kKeyHeight));
  painter.setPen(Qt::black);
  for (const presentation::KeyStep& step : key) {
    // A step without a label still shapes the gradient; it just gets no text below the bar.
    if (step.label.empty()) continue;
    const int centre = x + static_cast<int>(at(step) * kKeyWidth);
    painter.drawText(QRect(centre - 20, y + kKeyHeight, 40, metrics.height()), Qt::AlignCenter, Utf8(step.label));
  }
  const QString framed = outcome_.Rotated() ? QStringLiteral("framed: factors paired by position")
                                           : QStringLiteral("framed: matched pairs");
  painter.drawText(QPoint(x + kKeyWidth + 2 * kGap, y + metrics.ascent()), framed);
}

QImage MatrixImage(const ComparisonOutcome& outcome) {
  const RcMatrixPicture picture(outcome);
  const int side = std::max(picture.Size().width(), picture.Size().height());
  // Doubles the resolution for sharper output when the longer side stays within 8000 pixels: 3000
  // becomes 6000, while 4500 stays as it is.
  const qreal scale = side * 2 <= kLargestImageSide ? 2.0 : 1.0;
  QImage image(picture.Size() * scale, QImage::Format_RGB32);
  // Must be set before the painter is created, so that Paint can go on using unscaled coordinates
  // while the image holds more pixels.
  image.setDevicePixelRatio(scale);
  image.fill(Qt::white);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::TextAntialiasing);
  picture.Paint(painter);
  return image;
}

}  // namespace tandelo::ui
