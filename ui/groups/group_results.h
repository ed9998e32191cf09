// What a comparison of many groups shows and saves: the tables of the window (each group's rc
// by factor on the rc colour scale, each group's figures, each variable's congruence by
// group), the files (CSV and JSON as tandelo-calc groups writes them, the coloured rc table
// as PNG or SVG) and the document printed.
#pragma once

#include <QByteArray>
#include <QString>

#include "solutions/group_comparison.h"

class QTableWidget;
class QTextDocument;

namespace tandelo::ui {

// Groups down, the target's factors across: each rc to four decimals with its verdict on its
// colour, its chi-square, p levels, s and chance share in the tooltip.
void ShowFactorTable(QTableWidget& table, const solutions::GroupComparison& comparison);
// A row per group: subjects, whole congruence, its chance share, RMSR, loadings beyond -1 to
// 1, flagged cells.
void ShowGroupTable(QTableWidget& table, const solutions::GroupComparison& comparison);
// Variables down, groups across: each variable's congruence on the colour scale.
void ShowVariableTable(QTableWidget& table, const solutions::GroupComparison& comparison);

// One line on what was compared: the target, the variables and what was left out.
QString SummaryText(const solutions::GroupComparison& comparison);

QByteArray GroupsCsvBytes(const solutions::GroupComparison& comparison);
QByteArray GroupsJsonBytes(const solutions::GroupComparison& comparison);
QByteArray GroupsTextBytes(const solutions::GroupComparison& comparison);
// The group × factor rc table drawn on the colour scale.
QByteArray GroupsPngBytes(const solutions::GroupComparison& comparison);
QByteArray GroupsSvgBytes(const solutions::GroupComparison& comparison);

// The coloured rc table and the text report, for the print dialog.
void FillReportDocument(QTextDocument& document, const solutions::GroupComparison& comparison);

}  // namespace tandelo::ui
