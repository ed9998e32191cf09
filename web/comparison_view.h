// What the web page shows of a finished comparison, as JSON for its script to lay out: the
// presentation layer's texts and colours, the very ones the Compare Solutions window shows,
// so that the page computes nothing itself.
#pragma once

#include <cstddef>
#include <string>

#include "solutions/two_solution_comparison.h"

namespace tandelo::web {

// Whether the matrix is small enough (40 factors a side or fewer) for each cell to show its rc.
bool ShowsTexts(const solutions::TwoSolutionComparison& made);

// {"summary", "chiSquare", "factorsA", "factorsB", "pairs" [{a, b, names, texts}],
// "unmatched", "rotation" (null, or the agreement figures and "variables"), "correlations"
// (null, or B's factor correlations as compared: "heading", "factors", "rows"), "oblique"
// (null, or after the oblique rotation "matchedBefore", "convergence", "converged")}, and when
// ShowsTexts, "cells" (rc texts, row by row, tab separated) and "lightText" ("1" where a
// cell's text is white).
std::string ComparisonViewJson(const solutions::TwoSolutionComparison& made);

// The colour of every cell of the rc matrix as the window colours it, row by row: red,
// green, blue and an opaque alpha, a byte each, ready to be an image of a pixel a cell.
std::string MatrixPixels(const solutions::TwoSolutionComparison& made);

// Every index of one pair on a line, for the matrix cell's tooltip: "F1 of A with F2 of B: ...".
std::string PairSummary(const solutions::TwoSolutionComparison& made, std::size_t fa, std::size_t fb);

// The coloured rc matrix as an SVG picture: names, a cell per pair with its rc when the
// matrix is small, the matched pairs framed, a colour key.
std::string MatrixSvg(const solutions::TwoSolutionComparison& made);

}  // namespace tandelo::web
