/*
 * Turns two aligned factor solutions into a finished Comparison. CompareSolutions checks its input
 * first, then builds the Comparison, fills the table of rc values, derives the matching from that
 * table and, when random orders are asked for, adds a chance share to each matched pair. ColumnsOf
 * decides which variables a factor of A is compared over, and MatchedColumn has to make the same
 * choice so that both sides of a pair have the same rows. Progress goes through one callback,
 * whose refusal ends the run with an exception and no partial result.
 */
#include "solutions/comparison.h"

#include <cmath>
#include <span>

#include "solutions/hungarian.h"
#include "solutions/solution_error.h"

namespace tandelo::solutions {

namespace {

// Tells the caller how far a stage has come; throws Cancelled when the caller says stop.
class ProgressReport {
 public:
  explicit ProgressReport(const ProgressCallback& callback) : callback_(callback) {}

  void operator()(Stage stage, std::uint64_t done, std::uint64_t total) const {
    // An empty callback is skipped, so a run without one cannot be cancelled here.
    if (callback_ && !callback_(Progress{stage, done, total})) throw Cancelled();
  }

 private:
  // Held by reference, so the callback must outlive this object.
  const ProgressCallback& callback_;
};

void CheckSettings(const AlignedSolutions& solutions, const CompareSettings& settings) {
  if (!IsCutoffInRange(settings.cutoff)) {
    throw SolutionError(SolutionFault::kCutoffOutOfRange, "the salience cut-off lies outside 0 to .9999");
  }
  if (solutions.a.variableCount != solutions.b.variableCount) {
    throw SolutionError(SolutionFault::kUnequalVariableCounts,
                        "the two solutions are not aligned: their variable counts differ");
  }
}

// For each factor of A its factor of B, or kUnassigned.
std::vector<std::ptrdiff_t> Assign(Pairing pairing, std::span<const double> rc, std::size_t factorsA,
                                   std::size_t factorsB) {
  if (pairing == Pairing::SameOrder) {
    // Factors of A beyond B's count stay kUnassigned: 3 factors against 2 give 0, 1, kUnassigned.
    std::vector<std::ptrdiff_t> assignment(factorsA, kUnassigned);
    for (std::size_t f = 0; f < factorsA && f < factorsB; ++f) assignment[f] = static_cast<std::ptrdiff_t>(f);
    return assignment;
  }
  // Weighing by magnitude lets an rc of -.95 outrank one of .60; the sign is dealt with later,
  // when the pair is reflected.
  return MaximumWeightAssignment(rc, factorsA, factorsB, Weigh::ByMagnitude);
}

// The loadings of the given factors at the given rows, factor by factor.
std::vector<double> AtRows(const LoadingMatrix& matrix, std::size_t firstFactor, std::size_t factorCount,
                           const std::vector<std::size_t>& rows) {
  std::vector<double> loadings;
  loadings.reserve(factorCount * rows.size());
  for (std::size_t f = firstFactor; f < firstFactor + factorCount; ++f) {
    for (std::size_t row : rows) loadings.push_back(matrix.Loading(row, f));
  }
  return loadings;
}

}  // namespace

// The prepared columns are built from the member solutions_, not from the parameter, which has
// already been moved from by then. This relies on solutions_ being declared before them in the
// class.
Comparison::Comparison(AlignedSolutions solutions, const CompareSettings& settings)
    : solutions_(std::move(solutions)),
      settings_(settings),
      preparedA_(solutions_.a.loadings, solutions_.a.variableCount, settings.cutoff),
      preparedB_(solutions_.b.loadings, solutions_.b.variableCount, settings.cutoff) {
  const LoadingMatrix& a = solutions_.a;
  const LoadingMatrix& b = solutions_.b;
  for (std::size_t fa = 0; fa < a.FactorCount(); ++fa) {
    std::vector<std::size_t> rows;
    for (std::size_t v = 0; v < a.variableCount; ++v) {
      if (!std::isnan(a.Loading(v, fa))) rows.push_back(v);
    }
    if (rows.size() == a.variableCount) continue;
    // Sized only once a factor with a NaN loading turns up, so an empty partial_ means that A
    // specifies everything. Repeating the call for a later factor changes nothing.
    partial_.resize(a.FactorCount());
    const std::size_t n = rows.size();
    // Every factor of B is cut to the same rows, since any of them may be paired with fa. With 2
    // specified rows and 4 factors in B, the second set holds 8 loadings.
    partial_[fa].emplace(SpecifiedRows{rows, PreparedColumns(AtRows(a, fa, 1, rows), n, settings.cutoff),
                                       PreparedColumns(AtRows(b, 0, b.FactorCount(), rows), n, settings.cutoff)});
  }
}

// The result refers to columns inside this object and must not outlive it. A partly specified
// factor has its own one-column set, hence column 0 instead of fa.
Comparison::ColumnsOfPairs Comparison::ColumnsOf(std::size_t fa) const {
  if (fa < partial_.size() && partial_[fa]) return {partial_[fa]->a, 0, partial_[fa]->b};
  return {preparedA_, fa, preparedB_};
}

// It is reflected before its z scores and categories are taken.
PreparedColumns Comparison::MatchedColumn(const MatchedPair& pair) const {
  // The result has a single column, so callers address it as column 0 whatever pair.b is.
  const LoadingMatrix& b = solutions_.b;
  std::vector<double> loadings;
  if (pair.a < partial_.size() && partial_[pair.a]) {
    loadings = AtRows(b, pair.b, 1, partial_[pair.a]->rows);
  } else {
    loadings.assign(b.Factor(pair.b).begin(), b.Factor(pair.b).end());
  }
  if (pair.reflected) {
    for (double& loading : loadings) loading = -loading;
  }
  return PreparedColumns(loadings, loadings.size(), settings_.cutoff);
}

std::vector<std::string> Comparison::VariableLabels() const {
  if (A().HasVariableNames()) return A().variableNames;
  if (B().HasVariableNames()) return B().variableNames;
  std::vector<std::string> numbers;
  for (std::size_t v = 1; v <= A().variableCount; ++v) numbers.push_back(std::to_string(v));
  return numbers;
}

void Comparison::MarkReflectedIntoRotation(const std::vector<bool>& reflected) {
  // A factor beyond the end of the list counts as not reflected, and each call overwrites the
  // marks of the one before.
  for (MatchedPair& pair : matching_.pairs) pair.reflectedIntoRotation = pair.b < reflected.size() && reflected[pair.b];
}

PairIndices Comparison::Pair(std::size_t fa, std::size_t fb) const {
  const ColumnsOfPairs columns = ColumnsOf(fa);
  return IndicesOf(columns.first, columns.a, columns.second, fb, settings_.sizes);
}

std::vector<PairIndices> Comparison::PairsOf(std::size_t fa) const {
  const std::size_t factorsB = solutions_.b.FactorCount();
  std::vector<double> rc(factorsB), chiSquare(factorsB), s(factorsB);
  const ColumnsOfPairs columns = ColumnsOf(fa);
  IndicesAgainstEvery(columns.first, columns.a, columns.second, settings_.sizes, rc, chiSquare, s);
  std::vector<PairIndices> pairs(factorsB);
  for (std::size_t fb = 0; fb < factorsB; ++fb) {
    pairs[fb].rc = rc[fb];
    // Without enough subjects for the chi-square, fit keeps its default value.
    if (ChiSquareComputed()) pairs[fb].fit = FitOf(chiSquare[fb]);
    pairs[fb].s = s[fb];
  }
  return pairs;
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

  // The rc of every pair, a row of A's factor at a time.
  const std::uint64_t pairCount = factorsA * factorsB;
  report(Stage::Pairs, 0, pairCount);
  // Sized in full before the loop, because each pass writes straight into its own slice. With 3
  // factors in B, factor 2 of A fills entries 6 to 8, where Congruence looks them up.
  comparison.rc_.resize(factorsA * factorsB);
  for (std::size_t fa = 0; fa < factorsA; ++fa) {
    const auto columns = comparison.ColumnsOf(fa);
    IndicesAgainstEvery(columns.first, columns.a, columns.second, settings.sizes,
                        std::span(comparison.rc_).subspan(fa * factorsB, factorsB));
    report(Stage::Pairs, (fa + 1) * factorsB, pairCount);
  }

  // The matching, and the matched pairs' indices after reflection.
  Matching& matching = comparison.matching_;
  const auto assignment = Assign(settings.pairing, comparison.rc_, factorsA, factorsB);
  std::vector<bool> bMatched(factorsB, false);
  for (std::size_t fa = 0; fa < factorsA; ++fa) {
    if (assignment[fa] == kUnassigned) {
      matching.unmatchedA.push_back(fa);
      continue;
    }
    MatchedPair& pair = matching.pairs.emplace_back();
    pair.a = fa;
    pair.b = static_cast<std::size_t>(assignment[fa]);
    // Must be set before MatchedColumn reads it. The table holds rc as read, so -.92 leads to
    // reflection and the pair's own rc becomes .92; under SameOrder a negative rc keeps its sign.
    pair.reflected = settings.pairing == Pairing::LargestCongruence && comparison.Congruence(fa, pair.b) < 0.0;
    const auto columns = comparison.ColumnsOf(fa);
    pair.indices = IndicesOf(columns.first, columns.a, comparison.MatchedColumn(pair), 0, settings.sizes);
    pair.verdict = VerdictOf(pair.indices.rc);
    bMatched[pair.b] = true;
  }
  for (std::size_t fb = 0; fb < factorsB; ++fb) {
    if (!bMatched[fb]) matching.unmatchedB.push_back(fb);
  }

  if (settings.permutations == 0) return comparison;
  // One generator serves all pairs in turn, so a pair's random orders depend on the seed and on
  // the pairs handled before it.
  PortableRandom random(settings.seed);
  const std::uint64_t orderCount = matching.pairs.size() * settings.permutations;
  report(Stage::ChanceBaseline, 0, orderCount);
  std::uint64_t ordersDone = 0;
  for (MatchedPair& pair : matching.pairs) {
    // The count passed in starts afresh for each pair; adding ordersDone makes it run on. With
    // 1000 orders a pair, the third pair starts from 2000.
    const auto onProgress = [&](std::uint64_t done) { report(Stage::ChanceBaseline, ordersDone + done, orderCount); };
    const auto columns = comparison.ColumnsOf(pair.a);
    pair.chance = PermutationShares(columns.first, columns.a, comparison.MatchedColumn(pair), 0, pair.indices,
                                    settings.permutations, random, onProgress);
    ordersDone += settings.permutations;
    // Reports from within a pair come only every kOrdersPerReport orders, so this one brings the
    // count up to the pair's end, and is the only one for a pair with fewer orders than that.
    report(Stage::ChanceBaseline, ordersDone, orderCount);
  }
  return comparison;
}

}  // namespace tandelo::solutions
