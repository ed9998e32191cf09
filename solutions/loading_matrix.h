// A matrix of factor loadings: one row per variable, one column per factor, read from
// delimited text as spreadsheets and R's write.csv write it, or from a table as R, psych,
// SPSS, jamovi or JASP print or copy it.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "solutions/loadings_view.h"
#include "solutions/matrix_layout.h"

namespace tandelo::solutions {

struct LoadingMatrix {
  std::string source;                      // names the text in messages: a file name, "A"
  std::vector<std::string> factorNames;    // from the header row, all different
  std::vector<std::string> variableNames;  // empty when the text has no column of names
  std::size_t variableCount = 0;
  // Factor by factor (column-major): the loadings of factor f are
  // [f * variableCount, (f + 1) * variableCount), in variable order.
  std::vector<double> loadings;
  MatrixReading reading;  // the layout read and what it left out or filled in

  std::size_t FactorCount() const { return factorNames.size(); }
  bool HasVariableNames() const { return !variableNames.empty(); }
  std::span<const double> Factor(std::size_t f) const {
    return std::span(loadings).subspan(f * variableCount, variableCount);
  }
  std::span<double> Factor(std::size_t f) { return std::span(loadings).subspan(f * variableCount, variableCount); }
  double Loading(std::size_t variable, std::size_t factor) const { return loadings[factor * variableCount + variable]; }
};

// The matrix's loadings as the rotation and the agreement figures take them.
inline LoadingsView ViewOf(const LoadingMatrix& matrix) {
  return {matrix.loadings, matrix.variableCount, matrix.FactorCount()};
}

// Reads a loading matrix in the layout given or, without one, in the layout the text shows:
// - R's printout (a line "Loadings:") or psych's (a line "Standardized loadings (pattern
//   matrix)"): the factor names over blank-padded columns, a name starting each row;
// - a tab-separated table under a title, as SPSS's output viewer, jamovi and JASP copy it:
//   a header of factor names (numbers such as 1 2 3 are names here) below the title and
//   any spanning row ("Component"), footnotes below;
// - otherwise a delimited table: a header row of factor names, then one row per variable.
//   A first column of variable names is recognised by an empty first header cell, by data
//   rows one cell longer than the header, or by a first column holding no number. Cells are
//   separated by commas, semicolons or tabs (whichever the first row uses most); with
//   semicolons or tabs a decimal comma is read too. Quoted cells follow RFC 4180; a
//   byte-order mark, blank lines and CR LF are fine.
// Columns of communalities, uniquenesses and complexities are dropped. A blank loading is
// read as 0 in the printed and copied layouts, whose programs hide small loadings, and is a
// fault in a delimited table. Loadings beyond -1 to 1 are read and counted (`reading`).
// At least 2 variables and 1 factor. Throws InputError naming `source`, with the line and
// column of the first fault.
LoadingMatrix ParseLoadingMatrix(std::string_view text, std::string source,
                                 std::optional<MatrixLayout> layout = std::nullopt);

// One line on what was read: the layout, the size, and what was read as 0, dropped or
// ignored, e.g. "R printed loadings: 25 variables x 5 factors; 57 blank cells read as 0
// (hidden below a cut-off when printed; print every loading for exact figures); SS loadings
// block ignored". `times` stands between the counts of variables and factors.
std::string DescribeReading(const LoadingMatrix& matrix, std::string_view times = "x");

}  // namespace tandelo::solutions
