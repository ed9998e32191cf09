// The three indices for a pair of factors, one from each matrix, by the window's own rules.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/salience.h"

namespace tandelo::cli {

// One matrix's factors with what every pair needs worked out once per loading: the Fisher z
// score and the salience category.
class PreparedFactors {
 public:
  PreparedFactors(std::vector<double> loadings, std::size_t variableCount, double cutoff);

  std::size_t VariableCount() const { return variableCount_; }
  std::size_t FactorCount() const { return variableCount_ == 0 ? 0 : loadings_.size() / variableCount_; }
  std::span<const double> Loadings(std::size_t f) const { return Slice(loadings_, f); }
  std::span<const double> ZScores(std::size_t f) const { return Slice(zScores_, f); }
  std::span<const Salience> Categories(std::size_t f) const { return Slice(categories_, f); }

  // The factors with the given ones reflected (every loading times -1).
  PreparedFactors Reflected(const std::vector<bool>& reflect) const;

 private:
  template <typename T>
  std::span<const T> Slice(const std::vector<T>& values, std::size_t f) const {
    return std::span(values).subspan(f * variableCount_, variableCount_);
  }

  std::vector<double> loadings_;
  std::size_t variableCount_;
  double cutoff_;
  std::vector<double> zScores_;
  std::vector<Salience> categories_;
};

struct SampleSizes {
  std::int64_t subjects1 = 0;
  std::int64_t subjects2 = 0;
};

struct PairIndices {
  double rc = 0.0;
  std::optional<double> chiSquare;  // nothing when either sample has 4 subjects or fewer
  double s = 0.0;                   // NaN when every variable is hyperplane in both
};

double PairCongruence(const PreparedFactors& a, std::size_t fa, const PreparedFactors& b, std::size_t fb);

PairIndices ComparePair(const PreparedFactors& a, std::size_t fa, const PreparedFactors& b, std::size_t fb,
                        SampleSizes sizes);

// The upper-tail probability of a chi-square with one degree of freedom: erfc(sqrt(x / 2)).
double ChiSquareUpperTail(double chiSquare);

// The texts the window would show: rc, chi-square, p level (from its table) and s.
struct PairTexts {
  std::string rc;
  std::string chiSquare;  // empty when not computed
  std::string p;
  std::string s;
};

PairTexts TextsOf(const PairIndices& indices);

}  // namespace tandelo::cli
