// The texts of a comparison of two solutions as the Compare Solutions window and the web page
// show them: one sentence on what was compared, the unmatched factors, a pair's tooltip, the
// agreement after rotation and how an oblique rotation ended. UTF-8 throughout.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <variant>

#include "solutions/comparison.h"
#include "solutions/rotated_comparison.h"
#include "solutions/two_solution_comparison.h"

namespace tandelo::presentation {

// A comparison as its texts need it.
struct ComparisonShown {
  const solutions::Comparison& compared;         // after rotation, B is rotated B
  const solutions::RotatedComparison* rotated;   // null without rotation
  const solutions::CorrelationFigures* oblique;  // null unless TwoSolutionComparison::Oblique()
};

ComparisonShown Shown(const solutions::TwoSolutionComparison& made);

// How a solution's source is shown: a file by its name alone, pasted or dropped text as such.
std::string ShownSource(std::string_view source);

// What was compared with what, and under which settings, in one sentence; after a rotation
// also what was done to B and how its rotated factors are named.
std::string ComparisonSummary(const ComparisonShown& shown);

// Rotated B's factors by the names they bear, B's factors they came from, each reflected one
// marked: "MR1 (reflected), MR2, MR5".
std::string FactorOriginsText(const solutions::RotatedComparison& rotated);

// The factors left without a partner ("Unmatched: F5 of A; F6 of B."), or an empty text.
std::string UnmatchedLine(const solutions::Comparison& comparison);

// Every index of one pair of factors on a line, for a matrix cell's tooltip: "F1 of A with F2
// of B: rc + .9985, chi-square 7.335, p ≤ .01, exact p 0.00676, s 1.000; matched pair".
std::string PairTooltip(const ComparisonShown& shown, std::size_t fa, std::size_t fb);

// The chi-square with its p levels, "chi-square 7.335, p ≤ .01, exact p 0.00676" (the table's
// p left out above .90), or "chi-square not computed".
std::string FitText(const PairIndices& indices);

// How many rotated loadings lie beyond -1 to 1, as a figure: "none" or "2 (largest magnitude
// 1.02)".
std::string BeyondOneFigure(const solutions::LoadingsBeyondOne& beyond);
// The same in a sentence that says what it means; empty when none does.
std::string BeyondOneLine(const solutions::LoadingsBeyondOne& beyond);

// How the oblique rotation ended, in one sentence.
std::string ConvergenceLine(const solutions::TargetConvergence& convergence);

// What FactorOriginsText of the oblique rotation is shown after: B's factors as they were put
// in the order of A's before it.
inline constexpr std::string_view kMatchedBeforeRotation = "B's factors, matched to A's first";

// What the table of B's factor correlations as compared is headed: after a rotation those of
// rotated B, else those of B's matched factors.
std::string ComparedPhiHeading(bool rotated);

// Where a pane's factor correlations came from and what they are: "B.csv: 3 factors (F1, F2,
// F3)", the layout named when it was more than a table ("pasted text (psych printout): ..."),
// and "with the pattern, from ..." when they came in the printout given to the pane.
std::string CorrelationsStatus(const solutions::FactorCorrelations& phi, std::string_view shownSource,
                               bool withPattern);

// What a pane says of the solution it read: its size ("25 variables × 5 factors") or, for a
// printed or copied table, what was read; and the loadings a target leaves unspecified.
std::string SolutionSizeText(const solutions::LoadingMatrix& matrix);

}  // namespace tandelo::presentation
