#include "ui/groups/group_results.h"

#include <QBuffer>
#include <QFontMetrics>
#include <QHeaderView>
#include <QImage>
#include <QPainter>
#include <QSvgGenerator>
#include <QTableWidget>
#include <QTextDocument>

#include "engine/congruence.h"
#include "engine/number_text.h"
#include "presentation/group_texts.h"
#include "presentation/rc_picture.h"
#include "presentation/shown_numbers.h"
#include "reports/group_reports.h"
#include "reports/output_sink.h"
#include "ui/shared/cell_colours.h"

namespace tandelo::ui {
namespace {

using solutions::GroupComparison;
using solutions::GroupResult;

QString Utf8(const std::string& text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }
QString Utf8(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

QColor Colour(double rc) { return BackgroundOf(presentation::CellColourOf(rc)); }

QColor TextOn(double rc) { return TextColourOf(presentation::CellColourOf(rc)); }

QTableWidgetItem* Item(const QString& text, Qt::Alignment alignment = Qt::AlignRight | Qt::AlignVCenter) {
  auto* item = new QTableWidgetItem(text);
  item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
  item->setTextAlignment(alignment);
  return item;
}

QTableWidgetItem* Coloured(double value) {
  QTableWidgetItem* item = Item(Utf8(CongruenceText(value)));
  item->setBackground(Colour(value));
  item->setForeground(TextOn(value));
  return item;
}

// The rc with its verdict in a word, as a cell of the group × factor table shows it.
QString WithVerdict(const solutions::GroupFactor& factor) { return Utf8(presentation::RcWithVerdict(factor)); }

QString Shown(const std::optional<double>& value) {
  return value ? Utf8(presentation::ThreeDigits(*value)) : QStringLiteral("-");
}

// A congruence on its colour, or the undefined text where it has none.
QTableWidgetItem* CongruenceItem(const std::optional<double>& value) {
  return value ? Coloured(*value) : Item(Utf8(presentation::kUndefined));
}

QString GroupName(const GroupResult& group) { return Utf8(presentation::GroupName(group)); }

QStringList GroupNames(const GroupComparison& comparison) {
  QStringList names;
  for (const GroupResult& group : comparison.groups) names << GroupName(group);
  return names;
}

QStringList FactorNames(const GroupComparison& comparison) {
  QStringList names;
  for (const std::string& name : comparison.target.factorNames) names << Utf8(name);
  return names;
}

void Reset(QTableWidget& table, int rows, const QStringList& columns, const QStringList& rowNames) {
  table.clear();
  table.setRowCount(rows);
  table.setColumnCount(static_cast<int>(columns.size()));
  table.setHorizontalHeaderLabels(columns);
  table.setVerticalHeaderLabels(rowNames);
}

QByteArray Report(const GroupComparison& comparison,
                  void (*write)(const GroupComparison&, reports::OutputBuffer&)) {
  reports::StringSink sink;
  reports::OutputBuffer out(sink);
  write(comparison, out);
  out.Finish();
  return QByteArray::fromStdString(sink.Text());
}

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

void ShowFactorTable(QTableWidget& table, const GroupComparison& comparison) {
  Reset(table, static_cast<int>(comparison.groups.size()), FactorNames(comparison), GroupNames(comparison));
  for (std::size_t g = 0; g < comparison.groups.size(); ++g) {
    const GroupResult& group = comparison.groups[g];
    for (std::size_t f = 0; f < group.factors.size(); ++f) {
      QTableWidgetItem* item = Coloured(group.factors[f].indices.rc);
      item->setText(WithVerdict(group.factors[f]));
      item->setToolTip(Utf8(presentation::FactorTooltip(comparison, group, f)));
      table.setItem(static_cast<int>(g), static_cast<int>(f), item);
    }
  }
  table.resizeColumnsToContents();
}

void ShowGroupTable(QTableWidget& table, const GroupComparison& comparison) {
  Reset(table, static_cast<int>(comparison.groups.size()),
        {QStringLiteral("Subjects"), QStringLiteral("Whole congruence"), QStringLiteral("p permuted"),
         QStringLiteral("RMSR"), QStringLiteral("Beyond \u00b11"), QStringLiteral("Flagged cells")},
        GroupNames(comparison));
  for (std::size_t g = 0; g < comparison.groups.size(); ++g) {
    const GroupResult& group = comparison.groups[g];
    const int row = static_cast<int>(g);
    table.setItem(row, 0, Item(group.subjects > 0 ? QString::number(group.subjects) : QStringLiteral("-")));
    table.setItem(row, 1, CongruenceItem(group.agreement.wholeCongruence));
    table.setItem(row, 2, Item(Shown(group.wholePPermutation)));
    table.setItem(row, 3, Item(Utf8(presentation::RmsrText(group.agreement.rootMeanSquareDifference))));
    table.setItem(row, 4, Item(QString::number(group.beyondOne.count)));
    QTableWidgetItem* flags = Item(QString::number(group.flags.size()));
    if (!group.flags.empty()) flags->setToolTip(Utf8(presentation::FlaggedCellsTooltip(comparison, group)));
    table.setItem(row, 5, flags);
  }
  table.resizeColumnsToContents();
}

void ShowVariableTable(QTableWidget& table, const GroupComparison& comparison) {
  QStringList variables;
  for (const std::string& name : comparison.VariableLabels()) variables << Utf8(name);
  QStringList groups;
  for (const GroupResult& group : comparison.groups) groups << Utf8(group.label);
  Reset(table, static_cast<int>(variables.size()), groups, variables);
  for (std::size_t g = 0; g < comparison.groups.size(); ++g) {
    const auto& congruences = comparison.groups[g].agreement.variableCongruence;
    for (std::size_t v = 0; v < congruences.size(); ++v) {
      table.setItem(static_cast<int>(v), static_cast<int>(g),
                    CongruenceItem(congruences[v]));
    }
  }
  table.resizeColumnsToContents();
}

QString SummaryText(const GroupComparison& comparison) {
  QString text = QString::number(comparison.groups.size()) + QStringLiteral(" groups rotated toward ");
  if (comparison.consensus) {
    text += QStringLiteral("their consensus (%1 iterations, fit %2%3)")
                .arg(comparison.consensus->iterations)
                .arg(Utf8(SignificantText(comparison.consensus->fit, 4)))
                .arg(comparison.consensus->converged ? QString() : QStringLiteral(", not converged"));
  } else {
    text += Utf8(comparison.TargetLabel());
  }
  text += QStringLiteral("; %1 variables, %2 factors").arg(comparison.VariableCount()).arg(comparison.FactorCount());
  const std::string leftOut = comparison.DescribeLeftOut();
  if (!leftOut.empty()) text += QStringLiteral("\n") + Utf8(leftOut);
  return text;
}

QByteArray GroupsCsvBytes(const GroupComparison& comparison) {
  return Report(comparison, [](const GroupComparison& c, reports::OutputBuffer& out) { reports::WriteCsvReport(c, out); });
}

QByteArray GroupsJsonBytes(const GroupComparison& comparison) {
  return Report(comparison, [](const GroupComparison& c, reports::OutputBuffer& out) { reports::WriteJsonReport(c, out); });
}

QByteArray GroupsTextBytes(const GroupComparison& comparison) {
  return Report(comparison, [](const GroupComparison& c, reports::OutputBuffer& out) { reports::WriteTextReport(c, out); });
}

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

void FillReportDocument(QTextDocument& document, const GroupComparison& comparison) {
  QString html = QStringLiteral("<h2>Groups compared with one target</h2><p>") + SummaryText(comparison).toHtmlEscaped() +
                 QStringLiteral("</p><table cellspacing=0 cellpadding=4 border=1><tr><th></th>");
  for (const QString& name : FactorNames(comparison)) html += QStringLiteral("<th>") + name.toHtmlEscaped() + QStringLiteral("</th>");
  html += QStringLiteral("</tr>");
  for (const GroupResult& group : comparison.groups) {
    html += QStringLiteral("<tr><td>") + GroupName(group).toHtmlEscaped() + QStringLiteral("</td>");
    for (const solutions::GroupFactor& factor : group.factors) {
      const double rc = factor.indices.rc;
      html += QStringLiteral("<td align=right style=\"background-color:%1;color:%2\">%3</td>")
                  .arg(Colour(rc).name(), TextOn(rc).name(), Utf8(CongruenceText(rc)).toHtmlEscaped());
    }
    html += QStringLiteral("</tr>");
  }
  html += QStringLiteral("</table><pre>") + QString::fromUtf8(GroupsTextBytes(comparison)).toHtmlEscaped() +
          QStringLiteral("</pre>");
  document.setHtml(html);
}

}  // namespace tandelo::ui
