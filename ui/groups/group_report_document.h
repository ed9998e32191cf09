// The document the Compare Groups window prints: the coloured rc table and the text report,
// with its bootstrap when one was run.
#pragma once

#include "ui/groups/group_report_files.h"

class QTextDocument;

namespace tandelo::ui {

void FillReportDocument(QTextDocument& document, const SavedGroups& saved);

}  // namespace tandelo::ui
