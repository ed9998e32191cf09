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
#include "engine/goodness_of_fit.h"
#include "engine/number_text.h"
#include "engine/salience.h"
#include "reports/group_reports.h"
#include "reports/output_sink.h"
#include "reports/rc_colours.h"

namespace tandelo::ui {
namespace {

using solutions::GroupComparison;
using solutions::GroupResult;

constexpr int kShownDigits = 3;

QString Utf8(const std::string& text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }
QString Utf8(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

QColor Colour(double rc) {
  const reports::Rgb rgb = reports::CongruenceRgb(rc);
  return {rgb.red, rgb.green, rgb.blue};
}

QColor TextOn(double rc) {
  return reports::WantsLightText(reports::CongruenceRgb(rc)) ? QColor(Qt::white) : QColor(Qt::black);
}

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
QString WithVerdict(const solutions::GroupFactor& factor) {
  const char* word = factor.verdict == solutions::Verdict::Equal            ? "equal"
                     : factor.verdict == solutions::Verdict::FairSimilarity ? "fair"
                                                                             : "not similar";
  return Utf8(CongruenceText(factor.indices.rc)) + QStringLiteral("  ") + QString::fromLatin1(word);
}

QString Shown(const std::optional<double>& value) {
  return value ? Utf8(SignificantText(*value, kShownDigits)) : QStringLiteral("-");
}

QString GroupName(const GroupResult& group) {
  return group.isTarget ? Utf8(group.label) + QStringLiteral(" (target)") : Utf8(group.label);
}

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

QString FactorTip(const GroupComparison& comparison, const GroupResult& group, std::size_t f) {
  const solutions::GroupFactor& factor = group.factors[f];
  QString tip = Utf8(group.label) + QStringLiteral(", ") + Utf8(comparison.target.factorNames[f]) +
                QStringLiteral("\nrc ") + Utf8(CongruenceText(factor.indices.rc)) + QStringLiteral(" (") +
                Utf8(solutions::VerdictText(factor.verdict)) + QStringLiteral(")");
  if (const auto& fit = factor.indices.fit) {
    tip += QStringLiteral("\nchi-square ") + Utf8(ChiSquareText(fit->chiSquare)) + QStringLiteral(", p \u2264 ") +
           (fit->pText.empty() ? QStringLiteral("-") : Utf8(fit->pText)) + QStringLiteral(", exact p ") +
           Utf8(SignificantText(fit->pExact, kShownDigits));
  } else {
    tip += QStringLiteral("\nchi-square not computed (give both numbers of subjects)");
  }
  tip += QStringLiteral("\ns ") + Utf8(SalienceText(factor.indices.s));
  if (factor.pPermutation) tip += QStringLiteral("\np permuted ") + Shown(factor.pPermutation);
  return tip;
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
  int cellWidth = metrics.horizontalAdvance(QStringLiteral("+ .9999  not similar"));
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
      item->setToolTip(FactorTip(comparison, group, f));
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
    if (group.agreement.wholeCongruence) {
      table.setItem(row, 1, Coloured(*group.agreement.wholeCongruence));
    } else {
      table.setItem(row, 1, Item(QStringLiteral("-")));
    }
    table.setItem(row, 2, Item(Shown(group.wholePPermutation)));
    table.setItem(row, 3, Item(Shown(group.agreement.rootMeanSquareDifference)));
    table.setItem(row, 4, Item(QString::number(group.beyondOne.count)));
    QTableWidgetItem* flags = Item(QString::number(group.flags.size()));
    QStringList cells;
    const std::vector<std::string> variables = comparison.VariableLabels();
    for (const solutions::FlaggedCell& cell : group.flags) {
      cells << Utf8(variables[cell.variable]) + QStringLiteral(", ") + Utf8(comparison.target.factorNames[cell.factor]) +
                   QStringLiteral(": ") + Utf8(PictureText(cell.rotated, "0.000")) + QStringLiteral(" against ") +
                   Utf8(PictureText(cell.target, "0.000"));
    }
    if (!cells.isEmpty()) flags->setToolTip(cells.join(QLatin1Char('\n')));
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
                    congruences[v] ? Coloured(*congruences[v]) : Item(QStringLiteral("-")));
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
