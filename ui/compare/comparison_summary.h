// One-line descriptions of a finished comparison, for the window and the printed report, as
// the presentation layer words them.
#pragma once

#include <QString>

#include "ui/compare/comparison_run.h"

namespace tandelo::ui {

// How a solution's source is shown: a file by its name, pasted or dropped text as such.
QString ShownSource(const QString& source);
QString ShownSource(const solutions::LoadingMatrix& matrix);

// What was compared with what, and under which settings.
QString ComparisonSummary(const ComparisonOutcome& outcome);

// The factors left without a partner ("Unmatched: F5 of A."), or an empty text.
QString UnmatchedSummary(const ComparisonOutcome& outcome);

}  // namespace tandelo::ui
