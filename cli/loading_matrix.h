// A matrix of factor loadings read from a file: one row per variable, one column per factor.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tandelo::cli {

struct LoadingMatrix {
  std::string source;                      // the file name as given, for messages
  std::vector<std::string> factorNames;    // from the header row
  std::vector<std::string> variableNames;  // empty when the file has no column of names
  std::size_t variableCount = 0;
  // Factor by factor: the loadings of factor f are [f * variableCount, (f + 1) * variableCount).
  std::vector<double> loadings;

  std::size_t FactorCount() const { return factorNames.size(); }
  std::span<const double> Factor(std::size_t f) const {
    return std::span(loadings).subspan(f * variableCount, variableCount);
  }
};

// The file holds a header row of factor names, then one row per variable. A first column of
// variable names is recognised by an empty first header cell, by data rows one cell longer
// than the header, or by a first cell that is not a number. Cells are separated by commas,
// semicolons or tabs (detected); with semicolons or tabs a decimal comma is read too.
// Every loading must be a number from -1 to 1. Throws InputError ("FILE:LINE:COLUMN: ...")
// at the first fault; at least 2 variables and 1 factor are needed.
LoadingMatrix ParseLoadingMatrix(std::string_view text, const std::string& source);

// Reads the file (or standard input for "-") and parses it; throws UsageError when it
// cannot be read.
LoadingMatrix ReadLoadingMatrix(const std::string& path);

}  // namespace tandelo::cli
