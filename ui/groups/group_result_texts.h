// How a comparison of many groups names and colours its parts wherever it is shown: the
// groups and factors, each rc with its verdict on the rc colour scale, the line on what was
// compared.
#pragma once

#include <QColor>
#include <QString>
#include <QStringList>

#include "solutions/group_comparison.h"

namespace tandelo::ui {

// A cell's colour for a congruence, and the text colour that reads on it.
QColor Colour(double rc);
QColor TextOn(double rc);

// The rc with its verdict in a word, as a cell of the group × factor table shows it.
QString WithVerdict(const solutions::GroupFactor& factor);

// A group's label, "(target)" after the target's.
QString GroupName(const solutions::GroupResult& group);
QStringList GroupNames(const solutions::GroupComparison& comparison);
QStringList FactorNames(const solutions::GroupComparison& comparison);

// One line on what was compared: the target, the variables and what was left out.
QString SummaryText(const solutions::GroupComparison& comparison);

}  // namespace tandelo::ui
