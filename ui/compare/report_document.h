// The comparison as a document to print (or save as PDF from the print dialog): what was
// compared, the coloured rc matrix, the matched pairs and, after rotation, the agreement of
// the two solutions.
#pragma once

#include <QString>
#include <memory>

#include "ui/compare/comparison_run.h"

class QAbstractItemModel;
class QTextDocument;

namespace tandelo::ui {

// `pairs` and `variables` are the window's tables, written out as they show.
std::unique_ptr<QTextDocument> ReportDocument(const ComparisonOutcome& outcome, const QAbstractItemModel& pairs,
                                              const QAbstractItemModel& variables);

// A table's headings and cells as HTML.
QString TableHtml(const QAbstractItemModel& model);

}  // namespace tandelo::ui
