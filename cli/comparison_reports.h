// The comparison written for people (aligned text) or for scripts (CSV, JSON). Every pair's
// indices are computed while its row is written, so memory stays small however many pairs.
#pragma once

#include "cli/factor_comparison.h"
#include "cli/output_buffer.h"

namespace tandelo::cli {

// The rc of every pair as a matrix (a's factors down, b's across), then the matched pairs
// with all three indices and the verdict, the unmatched factors and notes.
void WriteTextReport(const FactorComparison& comparison, OutputBuffer& out);

// One table in long form: a "pair" row for every pair of factors, a "matched" row for every
// matched pair (after reflection), an "unmatched" row for every factor left over.
void WriteCsvReport(const FactorComparison& comparison, OutputBuffer& out);

// One JSON object with the settings, the factor names, "pairs", "matched" and the unmatched
// factors; written as it goes, on a line per pair.
void WriteJsonReport(const FactorComparison& comparison, OutputBuffer& out);

}  // namespace tandelo::cli
