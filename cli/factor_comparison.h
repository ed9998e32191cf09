// Two whole factor solutions compared: every pair of factors, the matching that maximises
// the sum of |rc|, and an optional chance baseline for each matched pair.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "cli/factor_pairs.h"
#include "cli/loading_matrix.h"
#include "cli/permutation_baseline.h"
#include "cli/progress_line.h"
#include "cli/variable_alignment.h"

namespace tandelo::cli {

struct CompareSettings {
  SampleSizes sizes;
  double cutoff = 0.1;
  std::uint64_t permutations = 0;  // 0: no chance baseline
  std::uint64_t seed = 0;
};

struct MatchedPair {
  std::size_t a = 0;
  std::size_t b = 0;
  bool reflected = false;  // b's loadings taken times -1 because rc was negative
  PairIndices indices;     // after reflection
  std::optional<ChanceShares> chance;
};

struct Matching {
  std::vector<MatchedPair> pairs;  // in the order of a's factors
  std::vector<std::size_t> unmatchedA;
  std::vector<std::size_t> unmatchedB;
};

// The reading of an rc after Lorenzo-Seva and ten Berge (2006): "equal" from .95, "fair
// similarity" from .85; below .85 the pair reaches neither band: "not similar".
std::string_view VerdictOf(double rc);

class FactorComparison {
 public:
  // b's variables must already be in a's order. Computes rc for every pair, the matching
  // and, with permutations, the chance baseline (reporting progress there).
  FactorComparison(const LoadingMatrix& a, const LoadingMatrix& b, VariableMatch variableMatch,
                   const CompareSettings& settings);

  const LoadingMatrix& A() const { return a_; }
  const LoadingMatrix& B() const { return b_; }
  VariableMatch VariablesMatchedBy() const { return variableMatch_; }
  const CompareSettings& Settings() const { return settings_; }
  bool ChiSquareComputed() const { return settings_.sizes.subjects1 > 4 && settings_.sizes.subjects2 > 4; }

  double Congruence(std::size_t fa, std::size_t fb) const { return congruence_[fa * b_.FactorCount() + fb]; }
  // All three indices of a pair, b's factor as read (not reflected).
  PairIndices Pair(std::size_t fa, std::size_t fb) const;
  const Matching& Matched() const { return matching_; }

  // Every pair of factors, a's factor by a's factor, with all three indices (b as read);
  // shows progress on a terminal when it takes long.
  using PairVisitor = std::function<void(std::size_t fa, std::size_t fb, const PairIndices& indices)>;
  void ForEachPair(const PairVisitor& visit) const;

 private:
  void MatchFactors();
  void AddChanceBaseline();

  const LoadingMatrix& a_;
  const LoadingMatrix& b_;
  VariableMatch variableMatch_;
  CompareSettings settings_;
  PreparedFactors preparedA_;
  PreparedFactors preparedB_;
  std::vector<double> congruence_;  // a's factors by b's, row by row
  Matching matching_;
};

}  // namespace tandelo::cli
