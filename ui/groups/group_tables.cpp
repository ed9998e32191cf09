#include "ui/groups/group_tables.h"

#include <QTableWidget>

#include "engine/congruence.h"
#include "presentation/group_texts.h"
#include "presentation/shown_numbers.h"
#include "ui/groups/group_result_texts.h"
#include "ui/shared/qt_text.h"

namespace tandelo::ui {
namespace {

using solutions::GroupComparison;
using solutions::GroupResult;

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
  return value ? Utf8(presentation::ThreeDigits(*value)) : QStringLiteral("-");
}

// A congruence on its colour, or the undefined text where it has none.
QTableWidgetItem* CongruenceItem(const std::optional<double>& value) {
  return value ? Coloured(*value) : Item(Utf8(presentation::kUndefined));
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

}  // namespace tandelo::ui
