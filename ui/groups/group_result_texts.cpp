#include "ui/groups/group_result_texts.h"

#include "presentation/group_tables.h"
#include "presentation/group_texts.h"
#include "presentation/rc_picture.h"
#include "ui/shared/cell_colours.h"
#include "ui/shared/qt_text.h"

namespace tandelo::ui {

using solutions::GroupComparison;
using solutions::GroupResult;

QColor Colour(double rc) { return BackgroundOf(presentation::CellColourOf(rc)); }

QColor TextOn(double rc) { return TextColourOf(presentation::CellColourOf(rc)); }

QString WithVerdict(const solutions::GroupFactor& factor) { return Utf8(presentation::RcWithVerdict(factor)); }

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

QString SummaryText(const GroupComparison& comparison) { return Utf8(presentation::GroupsSummary(comparison)); }

}  // namespace tandelo::ui
