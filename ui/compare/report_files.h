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
// Table (1) in the format and style, as --format and --decimals write it.
QByteArray TableBytes(const ComparisonOutcome& outcome, reports::TableFormat format, const reports::TableStyle& style);
QByteArray PngPictureBytes(const ComparisonOutcome& outcome);
QByteArray SvgPictureBytes(const ComparisonOutcome& outcome);

}  // namespace tandelo::ui
