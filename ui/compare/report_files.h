// The bytes of each file a comparison can be saved as: its report as CSV or JSON and its table
// for a paper (the same contents as tandelo-calc compare writes) and the coloured rc matrix as
// PNG or SVG.
#pragma once

#include <QByteArray>

#include "reports/table_reports.h"
#include "ui/compare/comparison_run.h"

namespace tandelo::ui {

QByteArray CsvReportBytes(const ComparisonOutcome& outcome);
QByteArray JsonReportBytes(const ComparisonOutcome& outcome);
// Table (1) in the format, with two decimals, as --format writes it.
template <reports::TableFormat Format>
QByteArray TableBytes(const ComparisonOutcome& outcome);
QByteArray PngPictureBytes(const ComparisonOutcome& outcome);
QByteArray SvgPictureBytes(const ComparisonOutcome& outcome);

}  // namespace tandelo::ui
