#include "ui/groups/group_tables.h"

#include <QTableWidget>

#include "engine/congruence.h"
#include "engine/goodness_of_fit.h"
#include "engine/number_text.h"
#include "engine/salience.h"
#include "ui/groups/group_result_texts.h"
#include "ui/shared/qt_text.h"

namespace tandelo::ui {
namespace {

using solutions::GroupComparison;
using solutions::GroupResult;

constexpr int kShownDigits = 3;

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

QString Shown(const std::optional<double>& value) {
  return value ? Utf8(SignificantText(*value, kShownDigits)) : QStringLiteral("-");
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

}  // namespace tandelo::ui
