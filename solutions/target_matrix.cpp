#include "solutions/target_matrix.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

#include "solutions/delimited_text.h"

namespace tandelo::solutions {

namespace {

constexpr std::string_view kUnspecified = "NA";

// Where the text holds an unquoted NA cell below its first row: offsets from its start.
std::vector<std::size_t> UnspecifiedCells(std::string_view text, const std::string& source) {
  std::vector<std::size_t> offsets;
  RowReader reader(text, DetectSeparator(text), source);
  Row row;
  bool header = true;
  while (reader.Next(row)) {
    if (std::exchange(header, false)) continue;
    for (const Cell& cell : row.cells) {
      // A quoted cell views a copy of its own, which lies outside the text.
      const bool inText = cell.text.data() >= text.data() && cell.text.data() < text.data() + text.size();
      if (cell.text == kUnspecified && inText) offsets.push_back(static_cast<std::size_t>(cell.text.data() - text.data()));
    }
  }
  return offsets;
}

std::string WithCells(std::string_view text, const std::vector<std::size_t>& offsets, std::string_view replacement) {
  std::string copy(text);
  for (std::size_t offset : offsets) copy.replace(offset, kUnspecified.size(), replacement);
  return copy;
}

}  // namespace

LoadingMatrix ParseTargetMatrix(std::string_view text, std::string source, std::optional<MatrixLayout> layout) {
  const std::vector<std::size_t> offsets = UnspecifiedCells(text, source);
  if (offsets.empty()) return ParseLoadingMatrix(text, std::move(source), layout);
  // The loading matrix reader is left as it is: each NA is read twice, once as 0 and once as
  // 1, each as wide as NA so that every message keeps its line and column, and the loadings
  // that differ between the two readings are the unspecified ones. A variable named NA shows
  // itself in the same way.
  LoadingMatrix asZero = ParseLoadingMatrix(WithCells(text, offsets, "0 "), source, layout);
  const LoadingMatrix asOne = ParseLoadingMatrix(WithCells(text, offsets, "1 "), source, layout);
  for (std::size_t i = 0; i < asZero.loadings.size(); ++i) {
    if (asZero.loadings[i] != asOne.loadings[i]) asZero.loadings[i] = std::numeric_limits<double>::quiet_NaN();
  }
  for (std::size_t v = 0; v < asZero.variableNames.size(); ++v) {
    if (asZero.variableNames[v] != asOne.variableNames[v]) asZero.variableNames[v] = kUnspecified;
  }
  return asZero;
}

std::size_t UnspecifiedCount(const LoadingMatrix& matrix) {
  return static_cast<std::size_t>(
      std::count_if(matrix.loadings.begin(), matrix.loadings.end(), [](double x) { return std::isnan(x); }));
}

}  // namespace tandelo::solutions
