// The document the Compare Groups window prints: the coloured rc table and the text report.
#pragma once

#include "solutions/group_comparison.h"

class QTextDocument;

namespace tandelo::ui {

void FillReportDocument(QTextDocument& document, const solutions::GroupComparison& comparison);

}  // namespace tandelo::ui
