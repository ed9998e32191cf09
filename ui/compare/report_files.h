// The bytes of each file a comparison can be saved as: its report as CSV or JSON (the same
// contents as tandelo-calc compare writes) and the coloured rc matrix as PNG or SVG.
#pragma once

#include <QByteArray>

#include "ui/compare/comparison_run.h"

namespace tandelo::ui {

QByteArray CsvReportBytes(const ComparisonOutcome& outcome);
QByteArray JsonReportBytes(const ComparisonOutcome& outcome);
QByteArray PngPictureBytes(const ComparisonOutcome& outcome);
QByteArray SvgPictureBytes(const ComparisonOutcome& outcome);

}  // namespace tandelo::ui
