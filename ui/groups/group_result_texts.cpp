#include "ui/groups/group_result_texts.h"

#include "engine/number_text.h"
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

}  // namespace tandelo::ui
