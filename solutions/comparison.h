// Two whole factor solutions compared: the three indices of every pair of factors, the
// one-to-one matching of the factors with reflection, and a chance baseline for each
// matched pair. The result holds everything a report or a table shows.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/input_rules.h"
#include "engine/pair_indices.h"
#include "engine/parse_number.h"
#include "solutions/chance_baseline.h"
#include "solutions/loading_matrix.h"
#include "solutions/progress.h"
#include "solutions/variable_alignment.h"
#include "solutions/verdict.h"

namespace tandelo::solutions {

enum class Pairing {
  // The one-to-one matching with the largest sum of |rc| (the Hungarian method); B's
  // factor is reflected where its rc is negative.
  LargestCongruence,
  // Factor k of A with factor k of B, never reflected: for solutions already rotated
  // toward each other.
  SameOrder,
};

// The seed of the random orders when none is given.
inline constexpr std::uint64_t kDefaultSeed = 1;

struct CompareSettings {
  SampleSizes sizes;                  // the chi-square needs more than 4 subjects in each
  double cutoff = ParseNumber(kDefaultSalienceText);  // salience cut-off, 0 to .9999 (IsCutoffInRange)
  // For CompareSolutions; CompareTwoSolutions and CompareAfterRotation pair by their rotation.
  Pairing pairing = Pairing::LargestCongruence;
  std::uint64_t permutations = 0;     // random orders per matched pair; 0: no chance baseline
  std::uint64_t seed = kDefaultSeed;  // the same seed gives the same orders everywhere
};

struct MatchedPair {
  std::size_t a = 0;       // factor of A
  std::size_t b = 0;       // factor of B
  bool reflected = false;  // B's loadings taken times -1 (before z scores and categories)
  // After a rotation: B's factor as read was taken times -1 on its way into the rotated
  // factor b, which already carries the sign (reflected stays false).
  bool reflectedIntoRotation = false;
  PairIndices indices;     // after reflection
  Verdict verdict = Verdict::NotSimilar;
  std::optional<ChanceShares> chance;  // with permutations only

  // What reports and windows show as "reflected": by the matching or on the way into the
  // rotation.
  bool ShownReflected() const { return reflected || reflectedIntoRotation; }
};

struct Matching {
  std::vector<MatchedPair> pairs;       // in the order of A's factors
  std::vector<std::size_t> unmatchedA;  // factors left over when the counts differ
  std::vector<std::size_t> unmatchedB;
};

// The finished comparison: it owns both matrices and what the indices need of them, so it
// can be handed from a worker thread to a window and read there. The rc of every pair and
// the matched pairs are kept; the other indices of a pair are worked out when asked for
// (well under a microsecond a pair).
// A's loadings may be NaN where A is a target that leaves them unspecified: the pairs of such
// a factor of A are then computed over the variables it specifies, with the chi-square's mean
// and s's counts over them alone.
class Comparison {
 public:
  const LoadingMatrix& A() const { return solutions_.a; }
  const LoadingMatrix& B() const { return solutions_.b; }  // in A's variable order, not reflected
  VariableMatch VariablesMatchedBy() const { return solutions_.match; }
  // Variables that only one solution names, left out of the comparison.
  const std::vector<std::string>& VariablesOnlyInA() const { return solutions_.onlyInA; }
  const std::vector<std::string>& VariablesOnlyInB() const { return solutions_.onlyInB; }
  const CompareSettings& Settings() const { return settings_; }
  // What names each variable in a report: A's names, else B's, else its number from 1.
  std::vector<std::string> VariableLabels() const;
  bool ChiSquareComputed() const { return ChiSquareComputable(settings_.sizes); }

  // Every pair of factors, B's factor as read (not reflected).
  double Congruence(std::size_t fa, std::size_t fb) const { return rc_[fa * solutions_.b.FactorCount() + fb]; }
  PairIndices Pair(std::size_t fa, std::size_t fb) const;
  // The indices of A's factor fa with every factor of B, in B's order; faster than asking
  // Pair for each.
  std::vector<PairIndices> PairsOf(std::size_t fa) const;

  const Matching& Matched() const { return matching_; }
  // After a rotation (B() being rotated B): which of its factors came from B's factors taken
  // times -1 on the way, by rotated factor; marks the pairs (MatchedPair::reflectedIntoRotation).
  void MarkReflectedIntoRotation(const std::vector<bool>& reflected);

 private:
  friend Comparison CompareSolutions(AlignedSolutions, const CompareSettings&, const ProgressCallback&);
  Comparison(AlignedSolutions solutions, const CompareSettings& settings);

  // The columns the pairs of one factor of A are computed on: column `a` of `first` against
  // every column of `second`.
  struct ColumnsOfPairs {
    const PreparedColumns& first;
    std::size_t a;
    const PreparedColumns& second;
  };
  // A factor of A with unspecified loadings, and every factor of B, over the variables it specifies.
  struct SpecifiedRows {
    std::vector<std::size_t> rows;
    PreparedColumns a;
    PreparedColumns b;
  };
  ColumnsOfPairs ColumnsOf(std::size_t fa) const;
  // B's factor of a matched pair as its pair is computed: over the variables A's factor
  // specifies, times -1 when reflected.
  PreparedColumns MatchedColumn(const MatchedPair& pair) const;

  AlignedSolutions solutions_;
  CompareSettings settings_;
  PreparedColumns preparedA_;
  PreparedColumns preparedB_;
  std::vector<std::optional<SpecifiedRows>> partial_;  // by factor of A; empty when A specifies all
  std::vector<double> rc_;  // A's factors by B's, row by row
  Matching matching_;
};

// Compares two aligned solutions (AlignVariables). Reports progress through `progress`
// when given, and throws Cancelled when it returns false. Throws SolutionError for a cut-off
// outside 0 to .9999 (kCutoffOutOfRange) and for solutions that are not aligned.
Comparison CompareSolutions(AlignedSolutions solutions, const CompareSettings& settings,
                            const ProgressCallback& progress = {});

}  // namespace tandelo::solutions
