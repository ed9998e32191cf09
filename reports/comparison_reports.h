// The comparison written for people (aligned text) or for scripts (CSV, JSON).
#pragma once

#include "reports/output_buffer.h"
#include "solutions/comparison.h"

namespace tandelo::reports {

// The rc of every pair as a matrix (A's factors down, B's across), then the matched pairs
// with all three indices and the verdict, the unmatched factors and notes.
void WriteTextReport(const solutions::Comparison& comparison, OutputBuffer& out);

// One table in long form: a "pair" row for every pair of factors, a "matched" row for every
// matched pair (after reflection), an "unmatched" row for every factor left over.
void WriteCsvReport(const solutions::Comparison& comparison, OutputBuffer& out);

// One JSON object with the settings, the factor names, "pairs", "matched" and the unmatched
// factors; written an object at a time, on a line per pair.
void WriteJsonReport(const solutions::Comparison& comparison, OutputBuffer& out);

}  // namespace tandelo::reports
