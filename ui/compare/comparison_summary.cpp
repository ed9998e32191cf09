#include "ui/compare/comparison_summary.h"

#include "presentation/comparison_texts.h"
#include "ui/shared/qt_text.h"

namespace tandelo::ui {

QString ShownSource(const QString& source) { return Utf8(presentation::ShownSource(source.toStdString())); }

QString ShownSource(const solutions::LoadingMatrix& matrix) { return Utf8(presentation::ShownSource(matrix.source)); }

QString ComparisonSummary(const ComparisonOutcome& outcome) {
  return Utf8(presentation::ComparisonSummary(presentation::Shown(outcome.made)));
}

QString UnmatchedSummary(const ComparisonOutcome& outcome) {
  return Utf8(presentation::UnmatchedLine(outcome.Compared()));
}

}  // namespace tandelo::ui
