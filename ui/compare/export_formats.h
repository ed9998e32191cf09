// The files the Compare Solutions window saves, one row each: what the save dialog calls the
// format, its extension and what writes it. Save Report and Save Picture offer the rows of
// their kind, the default first; a new format is one more row.
#pragma once

#include <span>

#include "ui/compare/comparison_run.h"
#include "ui/shared/save_flow.h"

namespace tandelo::ui {

// The report or the table for a paper (as tandelo-calc compare writes them) or the picture of
// the rc matrix.
std::span<const SaveFormat<ComparisonOutcome>> FormatsOf(SaveKind kind);

}  // namespace tandelo::ui
