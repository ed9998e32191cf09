/*
 * Does its work in the constructor and in a fixed order: the congruence of each pair, then the
 * matching that reads them, then the chance baseline, which needs the matched pairs and their
 * signs. Pair and ForEachPair compute full indices on demand from the prepared factors, leaving b
 * unreflected. The two matrices are held by reference, so they must outlive the comparison.
 */
#include "cli/factor_comparison.h"

#include <cmath>

#include "cli/hungarian.h"

namespace tandelo::cli {

namespace {

// Lorenzo-Seva and ten Berge (2006): .95 and above, equal; .85 to .94, fair similarity.
constexpr double kEqualFrom = 0.95;
constexpr double kFairFrom = 0.85;

}  // namespace

std::string_view VerdictOf(double rc) {
  // The sign counts here: an rc of -.97 is "not similar", so a matched pair has to be judged by
  // its rc after reflection. NaN fails both tests and ends there too.
  if (rc >= kEqualFrom) return "equal";
  if (rc >= kFairFrom) return "fair similarity";
  return "not similar";
}

FactorComparison::FactorComparison(const LoadingMatrix& a, const LoadingMatrix& b, VariableMatch variableMatch,
                                   const CompareSettings& settings)
    : a_(a),
      b_(b),
      variableMatch_(variableMatch),
      settings_(settings),
      preparedA_(a.loadings, a.variableCount, settings.cutoff),
      preparedB_(b.loadings, b.variableCount, settings.cutoff) {
  congruence_.reserve(a.FactorCount() * b.FactorCount());
  for (std::size_t fa = 0; fa < a.FactorCount(); ++fa) {
    for (std::size_t fb = 0; fb < b.FactorCount(); ++fb) {
      // Congruence() relies on this order, fb running fastest: with 3 factors in b, pair (1, 2) is
      // entry 1 * 3 + 2 = 5.
      congruence_.push_back(PairCongruence(preparedA_, fa, preparedB_, fb));
    }
  }
  MatchFactors();
  if (settings_.permutations > 0) AddChanceBaseline();
}

PairIndices FactorComparison::Pair(std::size_t fa, std::size_t fb) const {
  return ComparePair(preparedA_, fa, preparedB_, fb, settings_.sizes);
}

void FactorComparison::ForEachPair(const PairVisitor& visit) const {
  ProgressLine progress("pairs", a_.FactorCount() * b_.FactorCount());
  for (std::size_t fa = 0; fa < a_.FactorCount(); ++fa) {
    for (std::size_t fb = 0; fb < b_.FactorCount(); ++fb) {
      visit(fa, fb, Pair(fa, fb));
      progress.Advance();
    }
  }
}

void FactorComparison::MatchFactors() {
  std::vector<double> weights(congruence_.size());
  // A factor's direction is arbitrary, so -.9 must outweigh .6; the sign returns below as a
  // reflection.
  for (std::size_t i = 0; i < weights.size(); ++i) weights[i] = std::fabs(congruence_[i]);
  const auto assignment = MaximumWeightAssignment(weights, a_.FactorCount(), b_.FactorCount());

  std::vector<bool> reflect(b_.FactorCount(), false);
  std::vector<bool> bMatched(b_.FactorCount(), false);
  for (std::size_t fa = 0; fa < assignment.size(); ++fa) {
    if (assignment[fa] == kUnassigned) {
      matching_.unmatchedA.push_back(fa);
      continue;
    }
    const auto fb = static_cast<std::size_t>(assignment[fa]);
    bMatched[fb] = true;
    reflect[fb] = Congruence(fa, fb) < 0.0;
    MatchedPair& pair = matching_.pairs.emplace_back();
    pair.a = fa;
    pair.b = fb;
    pair.reflected = reflect[fb];
  }
  for (std::size_t fb = 0; fb < bMatched.size(); ++fb) {
    if (!bMatched[fb]) matching_.unmatchedB.push_back(fb);
  }

  // Built only once the loop has set the flags, so that one copy of b serves all matched pairs.
  const PreparedFactors reflectedB = preparedB_.Reflected(reflect);
  for (MatchedPair& pair : matching_.pairs) {
    pair.indices = ComparePair(preparedA_, pair.a, reflectedB, pair.b, settings_.sizes);
  }
}

void FactorComparison::AddChanceBaseline() {
  std::vector<bool> reflect(b_.FactorCount(), false);
  // Repeats the reflection of MatchFactors, because pair.indices, handed over below, were taken
  // after it.
  for (const MatchedPair& pair : matching_.pairs) reflect[pair.b] = pair.reflected;
  const PreparedFactors reflectedB = preparedB_.Reflected(reflect);

  PortableRandom random(settings_.seed);
  ProgressLine progress("permutations", matching_.pairs.size() * settings_.permutations);
  for (MatchedPair& pair : matching_.pairs) {
    pair.chance = PermutationShares(preparedA_, pair.a, reflectedB, pair.b, pair.indices,
                                    settings_.permutations, random);
    progress.Advance(settings_.permutations);
  }
}

}  // namespace tandelo::cli
