// The group × factor rc table drawn on the colour scale, as PNG and SVG files.
#include <QBuffer>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QSvgGenerator>

#include "ui/groups/group_report_files.h"
#include "ui/groups/group_result_texts.h"

namespace tandelo::ui {
namespace {

using solutions::GroupComparison;
using solutions::GroupResult;

// The rc table drawn: a header row of factor names, a column of group labels, a coloured
// cell for each rc with its text.
QSize DrawTable(QPainter* painter, const GroupComparison& comparison) {
  const QFont font(QStringLiteral("DejaVu Sans"), 10);
  const QFontMetrics metrics(font);
  const QStringList factors = FactorNames(comparison);
  int cellWidth = metrics.horizontalAdvance(QStringLiteral("+ .9999  equal"));
  for (const QString& name : factors) cellWidth = std::max(cellWidth, metrics.horizontalAdvance(name));
  cellWidth += 16;
  const int rowHeight = metrics.height() + 10;
  int labelWidth = 0;
  for (const QString& name : GroupNames(comparison)) labelWidth = std::max(labelWidth, metrics.horizontalAdvance(name));
  labelWidth += 16;
  const QSize size(labelWidth + cellWidth * static_cast<int>(factors.size()) + 1,
                   rowHeight * static_cast<int>(comparison.groups.size() + 1) + 1);
  if (!painter) return size;
  painter->setFont(font);
  painter->fillRect(QRect(QPoint(0, 0), size), Qt::white);
  painter->setPen(Qt::black);
  for (int f = 0; f < factors.size(); ++f) {
    const QRect cell(labelWidth + f * cellWidth, 0, cellWidth, rowHeight);
    painter->drawText(cell, Qt::AlignCenter, factors[f]);
  }
  for (std::size_t g = 0; g < comparison.groups.size(); ++g) {
    const GroupResult& group = comparison.groups[g];
    const int top = rowHeight * static_cast<int>(g + 1);
    painter->setPen(Qt::black);
    painter->drawText(QRect(4, top, labelWidth - 8, rowHeight), Qt::AlignLeft | Qt::AlignVCenter, GroupName(group));
    for (std::size_t f = 0; f < group.factors.size(); ++f) {
      const double rc = group.factors[f].indices.rc;
      const QRect cell(labelWidth + static_cast<int>(f) * cellWidth, top, cellWidth, rowHeight);
      painter->fillRect(cell, Colour(rc));
      painter->setPen(QColor(200, 200, 200));
      painter->drawRect(cell);
      painter->setPen(TextOn(rc));
      painter->drawText(cell, Qt::AlignCenter, WithVerdict(group.factors[f]));
    }
  }
  return size;
}

}  // namespace

QByteArray GroupsPngBytes(const GroupComparison& comparison) {
  const QSize size = DrawTable(nullptr, comparison);
  QImage image(size * 2, QImage::Format_RGB32);
  image.setDevicePixelRatio(2.0);
  QPainter painter(&image);
  DrawTable(&painter, comparison);
  painter.end();
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes;
}

QByteArray GroupsSvgBytes(const GroupComparison& comparison) {
  const QSize size = DrawTable(nullptr, comparison);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  QSvgGenerator generator;
  generator.setOutputDevice(&buffer);
  generator.setSize(size);
  generator.setViewBox(QRect(QPoint(0, 0), size));
  generator.setTitle(QStringLiteral("Congruence of each group with the target"));
  QPainter painter(&generator);
  DrawTable(&painter, comparison);
  painter.end();
  return bytes;
}

}  // namespace tandelo::ui
