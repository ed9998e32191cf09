// The files the Compare Solutions window saves, one row each: what the save dialog calls the
// format, its extension and what writes it. Save Report, Save Picture and Save Table offer the
// rows of their kind, the default first; a new format is one more row.
#pragma once

#include <vector>

#include "reports/paper_tables.h"

#include "ui/compare/comparison_run.h"
#include "ui/shared/save_flow.h"

namespace tandelo::ui {

// The report or the table for a paper in the style given (as tandelo-calc compare writes them)
// or the picture of the rc matrix.
std::vector<SaveFormat<ComparisonOutcome>> FormatsOf(SaveKind kind, const reports::TableStyle& tableStyle);

}  // namespace tandelo::ui
