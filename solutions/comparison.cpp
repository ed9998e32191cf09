#include "solutions/comparison.h"

#include <cmath>
#include <limits>
#include <span>
#include <stdexcept>

#include "solutions/hungarian.h"

namespace tandelo::solutions {

namespace {

// Tells the caller how far a stage has come; throws Cancelled when the caller says stop.
class ProgressReport {
 public:
  explicit ProgressReport(const ProgressCallback& callback) : callback_(callback) {}

  void operator()(Stage stage, std::uint64_t done, std::uint64_t total) const {
    if (callback_ && !callback_(Progress{stage, done, total})) throw Cancelled();
  }

 private:
  const ProgressCallback& callback_;
};

void CheckSettings(const AlignedSolutions& solutions, const CompareSettings& settings) {
  if (!IsCutoffInRange(settings.cutoff)) throw std::invalid_argument("the salience cut-off lies outside 0 to .9999");
  if (solutions.a.variableCount != solutions.b.variableCount) {
    throw std::invalid_argument("the two solutions are not aligned: their variable counts differ");
  }
}

// For each factor of A its factor of B, or kUnassigned.
std::vector<std::ptrdiff_t> Assign(Pairing pairing, std::span<const double> rc, std::size_t factorsA,
                                   std::size_t factorsB) {
  if (pairing == Pairing::SameOrder) {
    std::vector<std::ptrdiff_t> assignment(factorsA, kUnassigned);
    for (std::size_t f = 0; f < factorsA && f < factorsB; ++f) assignment[f] = static_cast<std::ptrdiff_t>(f);
    return assignment;
  }
  std::vector<double> weights(rc.size());
  for (std::size_t i = 0; i < weights.size(); ++i) weights[i] = std::fabs(rc[i]);
  return MaximumWeightAssignment(weights, factorsA, factorsB);
}

// B's loadings with the given factors times -1.
std::vector<double> Reflected(const LoadingMatrix& b, const std::vector<bool>& reflect) {
  std::vector<double> loadings = b.loadings;
  for (std::size_t f = 0; f < reflect.size(); ++f) {
    if (!reflect[f]) continue;
    for (double& loading : std::span(loadings).subspan(f * b.variableCount, b.variableCount)) loading = -loading;
  }
  return loadings;
}

}  // namespace

Comparison::Comparison(AlignedSolutions solutions, const CompareSettings& settings)
    : solutions_(std::move(solutions)), settings_(settings) {}

PairIndices Comparison::Pair(std::size_t fa, std::size_t fb) const {
  const std::size_t i = Index(fa, fb);
  PairIndices indices;
  indices.rc = rc_[i];
  if (ChiSquareComputed()) indices.fit = FitOf(chiSquare_[i]);
  indices.s = s_[i];
  return indices;
}

Comparison CompareSolutions(AlignedSolutions solutions, const CompareSettings& settings,
                            const ProgressCallback& progress) {
  CheckSettings(solutions, settings);
  const ProgressReport report(progress);
  Comparison comparison(std::move(solutions), settings);
  const LoadingMatrix& a = comparison.A();
  const LoadingMatrix& b = comparison.B();
  const std::size_t factorsA = a.FactorCount();
  const std::size_t factorsB = b.FactorCount();
  const PreparedColumns preparedA(a.loadings, a.variableCount, settings.cutoff);
  const PreparedColumns preparedB(b.loadings, b.variableCount, settings.cutoff);

  // Every pair, a row of A's factor at a time.
  const std::uint64_t pairCount = factorsA * factorsB;
  report(Stage::Pairs, 0, pairCount);
  comparison.rc_.resize(pairCount);
  comparison.chiSquare_.resize(pairCount);
  comparison.s_.resize(pairCount);
  for (std::size_t fa = 0; fa < factorsA; ++fa) {
    const auto row = [&](std::vector<double>& values) { return std::span(values).subspan(fa * factorsB, factorsB); };
    IndicesAgainstEvery(preparedA, fa, preparedB, settings.sizes, row(comparison.rc_), row(comparison.chiSquare_),
                        row(comparison.s_));
    report(Stage::Pairs, (fa + 1) * factorsB, pairCount);
  }

  // The matching, and the matched pairs' indices after reflection: B's loadings are
  // reflected before their z scores and categories are taken.
  Matching& matching = comparison.matching_;
  const auto assignment = Assign(settings.pairing, comparison.rc_, factorsA, factorsB);
  std::vector<bool> reflect(factorsB, false);
  std::vector<bool> bMatched(factorsB, false);
  for (std::size_t fa = 0; fa < factorsA; ++fa) {
    if (assignment[fa] == kUnassigned) {
      matching.unmatchedA.push_back(fa);
      continue;
    }
    const auto fb = static_cast<std::size_t>(assignment[fa]);
    bMatched[fb] = true;
    reflect[fb] = settings.pairing == Pairing::LargestCongruence && comparison.Congruence(fa, fb) < 0.0;
    MatchedPair& pair = matching.pairs.emplace_back();
    pair.a = fa;
    pair.b = fb;
    pair.reflected = reflect[fb];
  }
  for (std::size_t fb = 0; fb < factorsB; ++fb) {
    if (!bMatched[fb]) matching.unmatchedB.push_back(fb);
  }
  const PreparedColumns reflectedB(Reflected(b, reflect), b.variableCount, settings.cutoff);
  for (MatchedPair& pair : matching.pairs) {
    pair.indices = IndicesOf(preparedA, pair.a, reflectedB, pair.b, settings.sizes);
    pair.verdict = VerdictOf(pair.indices.rc);
  }

  if (settings.permutations == 0) return comparison;
  PortableRandom random(settings.seed);
  const std::uint64_t orderCount = matching.pairs.size() * settings.permutations;
  report(Stage::ChanceBaseline, 0, orderCount);
  std::uint64_t ordersDone = 0;
  for (MatchedPair& pair : matching.pairs) {
    const auto onProgress = [&](std::uint64_t done) { report(Stage::ChanceBaseline, ordersDone + done, orderCount); };
    pair.chance = PermutationShares(preparedA, pair.a, reflectedB, pair.b, pair.indices, settings.permutations,
                                    random, onProgress);
    ordersDone += settings.permutations;
    report(Stage::ChanceBaseline, ordersDone, orderCount);
  }
  return comparison;
}

}  // namespace tandelo::solutions
