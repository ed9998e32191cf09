// The comparison written for people (aligned text) or for scripts (CSV, JSON).
#pragma once

#include <string>
#include <string_view>

#include "reports/output_buffer.h"
#include "solutions/bootstrap_result.h"
#include "solutions/comparison.h"
#include "solutions/factor_correlations.h"
#include "solutions/loading_matrix.h"
#include "solutions/two_solution_comparison.h"
#include "solutions/rotated_comparison.h"

namespace tandelo::reports {

// What a front end adds where the text report tells the user what to do: the names its user
// gives the settings by. The report names no option or field of its own.
struct TextReportHints {
  // Where the two sample sizes are given ("--subjects1, --subjects2"); left out when empty.
  std::string_view sampleSizes;
};

// The rc of every pair as a matrix (A's factors down, B's across), then the matched pairs
// with all three indices and the verdict, the unmatched factors and notes.
void WriteTextReport(const solutions::Comparison& comparison, OutputBuffer& out, const TextReportHints& hints = {});

// One table in long form: a "pair" row for every pair of factors, a "matched" row for every
// matched pair (after reflection), an "unmatched" row for every factor left over.
void WriteCsvReport(const solutions::Comparison& comparison, OutputBuffer& out);

// One JSON object with the settings, the factor names, "pairs", "matched" and the unmatched
// factors; written an object at a time, on a line per pair.
void WriteJsonReport(const solutions::Comparison& comparison, OutputBuffer& out);

// The same reports of a comparison after B was rotated toward A, with the agreement of the
// whole solutions and of each variable added (text: a block and a table after the pairs;
// CSV: "solution" and "variable" rows and two more columns, rmsr and beyond_one; JSON: a
// "rotation" object and a "variables" array).
void WriteTextReport(const solutions::RotatedComparison& rotated, OutputBuffer& out,
                     const TextReportHints& hints = {});
void WriteCsvReport(const solutions::RotatedComparison& rotated, OutputBuffer& out);
void WriteJsonReport(const solutions::RotatedComparison& rotated, OutputBuffer& out);

// The same reports of a comparison of oblique solutions (CompareTwoSolutions). When no
// factor correlations were given, patterns compared and B not rotated obliquely, the text and
// CSV reports are exactly those above. Otherwise each also says which matrices were compared,
// and gives the factor
// correlations of A, of B and of B as compared, and after an oblique rotation how it ended
// (text: lines in the heading and sections after the pairs; CSV: the columns of a rotation
// and correlation, iterations, criterion, gradient_norm and converged, with a "matrix" row,
// "phi_a", "phi_b", "phi_b_matched" or "rotated_phi" rows and a "convergence" row; JSON:
// "matrix", "phi_a", "phi_b", "unspecified_in_a", then "matched_phi_b" or "rotated_phi" and,
// in "rotation", the convergence figures).
// With a bootstrap of the two groups (BootstrapComparison) each report adds it: text its
// section after the notes (WriteBootstrapText); CSV every column of oblique solutions and
// bootstrap_group, bootstrap_target, level, low, high, verdict_low, target_loading,
// difference, flagged and count, with a "bootstrap" row (a: cases or parametric; count: the
// replicates of each group), per group "bootstrap_replicates" rows (a: used or a failure's
// kind; count), "bootstrap_factor" rows (a: the target's factor; rc: the full sample's),
// a "bootstrap_solution" row (the whole congruence), "bootstrap_variable" rows (a: the
// variable) and "bootstrap_loading" rows (a: the variable, b: the factor); JSON a "bootstrap"
// object (see bootstrap_json.h).
void WriteTextReport(const solutions::TwoSolutionComparison& comparison, OutputBuffer& out,
                     const TextReportHints& hints = {});
void WriteCsvReport(const solutions::TwoSolutionComparison& comparison, OutputBuffer& out);
void WriteJsonReport(const solutions::TwoSolutionComparison& comparison, OutputBuffer& out);
// The same with the bootstrap, when there is one (null: none).
void WriteTextReport(const solutions::TwoSolutionComparison& comparison, OutputBuffer& out,
                     const TextReportHints& hints, const solutions::Bootstrap* bootstrap);
void WriteTextReport(const solutions::TwoSolutionComparison& comparison, OutputBuffer& out,
                     const solutions::Bootstrap* bootstrap);
void WriteCsvReport(const solutions::TwoSolutionComparison& comparison, OutputBuffer& out,
                    const solutions::Bootstrap* bootstrap);
void WriteJsonReport(const solutions::TwoSolutionComparison& comparison, OutputBuffer& out,
                     const solutions::Bootstrap* bootstrap);

// A loading matrix as CSV for other software: a header of factor names (after an empty
// cell when the matrix names its variables), then a row per variable, each loading as the
// shortest text that reads back to the same double.
void WriteLoadingMatrixCsv(const solutions::LoadingMatrix& matrix, OutputBuffer& out);

// The same CSV as one text, for a window or the page that hands it on as if it were a file read.
std::string LoadingMatrixCsvText(const solutions::LoadingMatrix& matrix);

}  // namespace tandelo::reports
