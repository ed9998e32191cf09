// The three indices of two loading columns as numbers: the one computation behind the
// window's Calculate and the comparison of whole solutions. Texts are made from them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "engine/input_rules.h"
#include "engine/salience.h"

namespace tandelo {

struct ChiSquareFit {
  double chiSquare = 0.0;
  std::string_view pText;  // from the table of critical values; empty for 0.02 or less
  double pExact = 1.0;     // upper tail of a chi-square with one degree of freedom
};

// The chi-square with both p levels.
ChiSquareFit FitOf(double chiSquare);

struct PairIndices {
  double rc = 0.0;
  std::optional<ChiSquareFit> fit;  // nothing unless both samples have more than 4 subjects
  double s = 0.0;                   // NaN when every variable is hyperplane in both columns
};

// Loading columns with what every pairing needs worked out once per column: the Fisher z
// score and salience category of each loading, and the column's sum of squares.
class PreparedColumns {
 public:
  // `loadings` holds the columns one after another (column-major), variableCount each.
  PreparedColumns(std::span<const double> loadings, std::size_t variableCount, double cutoff);

  std::size_t VariableCount() const { return variableCount_; }
  std::size_t ColumnCount() const { return squareSums_.size(); }
  std::span<const double> Loadings(std::size_t c) const { return Slice(loadings_, c); }
  std::span<const double> ZScores(std::size_t c) const { return Slice(zScores_, c); }
  double SquareSum(std::size_t c) const { return squareSums_[c]; }
  // The salience categories of a column as bit sets, one bit per variable.
  std::span<const std::uint64_t> PositiveBits(std::size_t c) const { return Slice(positive_, c, words_); }
  std::span<const std::uint64_t> NegativeBits(std::size_t c) const { return Slice(negative_, c, words_); }

 private:
  template <typename T>
  std::span<const T> Slice(const std::vector<T>& values, std::size_t c, std::size_t width) const {
    return std::span(values).subspan(c * width, width);
  }
  std::span<const double> Slice(const std::vector<double>& values, std::size_t c) const {
    return Slice(values, c, variableCount_);
  }

  std::size_t variableCount_;
  std::size_t words_;
  std::vector<double> loadings_;
  std::vector<double> zScores_;
  std::vector<double> squareSums_;
  std::vector<std::uint64_t> positive_;
  std::vector<std::uint64_t> negative_;
};

// rc, the chi-square with its p levels, and s of column1 of `first` against column2 of
// `second` (both with the same variables and cut-off).
PairIndices IndicesOf(const PreparedColumns& first, std::size_t column1, const PreparedColumns& second,
                      std::size_t column2, SampleSizes sizes);

// The numbers of IndicesOf, bit for bit, for column1 of `first` against every column of
// `second` at once: rc, the chi-square (NaN when not computable) and s, one element per
// column of `second`; chiSquare and s may be left empty when only rc is wanted. Many pairs
// side by side run several times faster than one at a time.
void IndicesAgainstEvery(const PreparedColumns& first, std::size_t column1, const PreparedColumns& second,
                         SampleSizes sizes, std::span<double> rc, std::span<double> chiSquare = {},
                         std::span<double> s = {});

}  // namespace tandelo
