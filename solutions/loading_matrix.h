// A matrix of factor loadings: one row per variable, one column per factor, read from
// delimited text as spreadsheets, R's write.csv and statistics packages write it.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tandelo::solutions {

struct LoadingMatrix {
  std::string source;                      // names the text in messages: a file name, "A"
  std::vector<std::string> factorNames;    // from the header row, all different
  std::vector<std::string> variableNames;  // empty when the text has no column of names
  std::size_t variableCount = 0;
  // Factor by factor (column-major): the loadings of factor f are
  // [f * variableCount, (f + 1) * variableCount), in variable order.
  std::vector<double> loadings;

  std::size_t FactorCount() const { return factorNames.size(); }
  bool HasVariableNames() const { return !variableNames.empty(); }
  std::span<const double> Factor(std::size_t f) const {
    return std::span(loadings).subspan(f * variableCount, variableCount);
  }
  std::span<double> Factor(std::size_t f) { return std::span(loadings).subspan(f * variableCount, variableCount); }
  double Loading(std::size_t variable, std::size_t factor) const { return loadings[factor * variableCount + variable]; }
};

// Reads a header row of factor names, then one row per variable. A first column of variable
// names is recognised by an empty first header cell, by data rows one cell longer than the
// header, or by a first column holding no number. Cells are separated by commas, semicolons
// or tabs (whichever the first row uses most); with semicolons or tabs a decimal comma is
// read too. Quoted cells follow RFC 4180; a byte-order mark, blank lines and CR LF are fine.
// Every loading must be a number from -1 to 1; at least 2 variables and 1 factor.
// Throws InputError naming `source`, with the line and column of the first fault.
LoadingMatrix ParseLoadingMatrix(std::string_view text, std::string source);

}  // namespace tandelo::solutions
