/*
 * Measures how often chance alone matches an observed fit between a solution and its target after
 * rotation. The prepared pair is checked, scaled and reduced once to the sums that no row order
 * changes; Run then shuffles the rows, finds the best rotation from one factor-by-factor matrix
 * and counts the figures that reach the observed ones. The orders are cut into blocks, each seeded
 * from its own number, and the blocks' counts are added up before they become shares.
 */
#include "solutions/rotation_permutation_test.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

#include <Eigen/Core>
#include <Eigen/SVD>

#include "engine/congruence.h"
#include "solutions/eigen_view.h"
#include "solutions/parallel_work.h"
#include "solutions/rotated_comparison.h"
#include "solutions/solution_checks.h"
#include "solutions/solution_error.h"

namespace tandelo::solutions {

namespace {

// SplitMix64's step: a bijection that spreads every input bit over the whole word.
std::uint64_t Mix(std::uint64_t x) {
  x += 0x9e3779b97f4a7c15ULL;
  x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ULL;
  x = (x ^ (x >> 27)) * 0x94d049bb133111ebULL;
  return x ^ (x >> 31);
}

std::vector<double> Scaled(LoadingsView solution) {
  const Eigen::MatrixXd scaled = ScaledToUnit(AsMatrix(solution));
  return {scaled.data(), scaled.data() + scaled.size()};
}

}  // namespace

// Mixing between the xors keeps stream and block apart: a plain seed ^ stream ^ block would give
// stream 1, block 2 the same seed as stream 2, block 1, since 1 ^ 2 equals 2 ^ 1.
std::uint64_t BlockSeed(std::uint64_t seed, std::uint64_t stream, std::uint64_t block) {
  return Mix(Mix(Mix(seed) ^ stream) ^ block);
}

void OrderCounts::Add(const OrderCounts& other) {
  if (factorReached.size() < other.factorReached.size()) factorReached.resize(other.factorReached.size());
  for (std::size_t f = 0; f < other.factorReached.size(); ++f) factorReached[f] += other.factorReached[f];
  wholeReached += other.wholeReached;
  orders += other.orders;
}

RotationPermutations::RotationPermutations(LoadingsView target, LoadingsView rotated,
                                           std::span<const double> observedRc, double observedWhole)
    : variableCount_(target.variableCount),
      factorCount_(target.factorCount),
      observedRc_(observedRc.begin(), observedRc.end()),
      observedWhole_(observedWhole) {
  CheckWellFormed(target, "the target solution");
  CheckWellFormed(rotated, "the rotated solution");
  CheckSameShape(target, rotated);
  if (target.variableCount < target.factorCount) {
    throw SolutionError(SolutionFault::kFewerVariablesThanFactors,
                        "the solutions have " + CountOf(target.variableCount, "variable") + " and " +
                            CountOf(target.factorCount, "factor") + ": a rotation needs at least as many variables as factors");
  }
  target_ = Scaled(target);
  rotated_ = Scaled(rotated);
  const Eigen::Index k = static_cast<Eigen::Index>(factorCount_);
  const ConstLoadingsMap a = AsMatrix({target_, variableCount_, factorCount_});
  const ConstLoadingsMap b = AsMatrix({rotated_, variableCount_, factorCount_});
  gram_.resize(factorCount_ * factorCount_);
  // Reordering the rows only permutes the terms of each sum over the variables, so this product
  // serves every order.
  Eigen::Map<Eigen::MatrixXd>(gram_.data(), k, k).noalias() = b.transpose() * b;
  for (Eigen::Index f = 0; f < k; ++f) targetSquares_.push_back(a.col(f).squaredNorm());
  wholeSquares_ = a.squaredNorm() * b.squaredNorm();
  // A list shorter than the factors is filled with infinity, which no finite rc attains, and a
  // longer one is cut, so Run can index it by factor.
  observedRc_.resize(factorCount_, std::numeric_limits<double>::infinity());
}

OrderCounts RotationPermutations::Run(std::uint64_t orders, PortableRandom& random) const {
  const std::size_t n = variableCount_;
  const std::size_t k = factorCount_;
  const auto ki = static_cast<Eigen::Index>(k);
  const ConstLoadingsMap gram(gram_.data(), ki, ki);
  Eigen::MatrixXd cross(ki, ki);
  Eigen::MatrixXd turn(ki, ki);
  Eigen::MatrixXd gramTurn(ki, ki);
  // BDCSVD hands a matrix of fewer than 16 columns to a JacobiSVD it makes afresh each time;
  // one kept here does the same without the allocations.
  constexpr Eigen::Index kJacobiBelow = 16;
  constexpr unsigned kBoth = Eigen::ComputeFullU | Eigen::ComputeFullV;
  Eigen::JacobiSVD<Eigen::MatrixXd> jacobi(ki, ki, kBoth);
  Eigen::BDCSVD<Eigen::MatrixXd> divided(ki, ki, kBoth);
  std::vector<std::size_t> order(n);
  // Not reset between draws: with even draws, a Fisher–Yates shuffle gives each order the same
  // chance from any starting arrangement.
  std::iota(order.begin(), order.end(), std::size_t{0});

  OrderCounts counts;
  counts.factorReached.assign(k, 0);
  counts.orders = orders;
  for (std::uint64_t o = 0; o < orders; ++o) {
    for (std::size_t i = n; i > 1; --i) std::swap(order[i - 1], order[static_cast<std::size_t>(random.Below(i))]);
    // rotatedᵀ in the new row order times the target: all a rotation toward it needs.
    for (std::size_t j = 0; j < k; ++j) {
      const double* targetColumn = target_.data() + j * n;
      for (std::size_t i = 0; i < k; ++i) {
        const double* solutionColumn = rotated_.data() + i * n;
        double sum = 0.0;
        for (std::size_t v = 0; v < n; ++v) sum += solutionColumn[order[v]] * targetColumn[v];
        cross(static_cast<Eigen::Index>(i), static_cast<Eigen::Index>(j)) = sum;
      }
    }
    // With every entry exactly zero all rotations fit equally badly, so the identity is used and
    // no decomposition is run.
    if (cross.isZero(0.0)) {
      turn.setIdentity();
    } else {
      // U · Vᵀ is the orthogonal matrix that gives the largest sum of products with the target. It
      // may reflect as well as rotate: with one factor and a cross product of -2, turn is -1 and
      // the product becomes 2.
      if (ki < kJacobiBelow) {
        jacobi.compute(cross, kBoth);
        turn.noalias() = jacobi.matrixU() * jacobi.matrixV().transpose();
      } else {
        divided.compute(cross, kBoth);
        turn.noalias() = divided.matrixU() * divided.matrixV().transpose();
      }
    }
    // Rotated factor f is (reordered solution) · turn.col(f): its products with target factor
    // f sum to turn.col(f) · cross.col(f), its squares to turn.col(f)ᵀ · gram · turn.col(f).
    gramTurn.noalias() = gram * turn;
    double trace = 0.0;
    for (Eigen::Index f = 0; f < ki; ++f) {
      const double products = turn.col(f).dot(cross.col(f));
      // Never negative in exact arithmetic, but rounding can leave it a little below zero.
      const double squares = std::max(0.0, turn.col(f).dot(gramTurn.col(f)));
      trace += products;
      const auto fu = static_cast<std::size_t>(f);
      const double rc = CoefficientOf({products, targetSquares_[fu], squares});
      if (ReachesObserved(rc, observedRc_[fu])) ++counts.factorReached[fu];
    }
    // An orthogonal turn keeps the solution's total sum of squares, so one divisor serves every
    // order; a solution of zeros gives 0 instead of a division by zero.
    const double whole = wholeSquares_ > 0.0 ? trace / std::sqrt(wholeSquares_) : 0.0;
    if (!std::isnan(observedWhole_) && ReachesObserved(whole, observedWhole_)) ++counts.wholeReached;
  }
  return counts;
}

OrderCounts RotationPermutations::RunBlock(std::uint64_t permutations, std::uint64_t seed, std::uint64_t stream,
                                           std::uint64_t block) const {
  const std::uint64_t first = block * kOrdersPerBlock;
  // The last block may be short: of 250 orders, block 2 starts at 200 and takes 50. A block past
  // the end takes none, and testing for that first keeps the unsigned subtraction from wrapping.
  const std::uint64_t orders = first >= permutations ? 0 : std::min(kOrdersPerBlock, permutations - first);
  PortableRandom random(BlockSeed(seed, stream, block));
  return Run(orders, random);
}

PermutationTest SharesOf(const OrderCounts& counts, bool wholeDefined) {
  PermutationTest test;
  test.permutations = counts.orders;
  test.factorReached = counts.factorReached;
  for (std::uint64_t reached : counts.factorReached) test.factorP.push_back(ChanceShare(reached, counts.orders));
  test.wholeReached = counts.wholeReached;
  test.wholeP = wholeDefined ? ChanceShare(counts.wholeReached, counts.orders) : std::nan("");
  return test;
}

PermutationTest TestByPermutation(const RotationPermutations& prepared, std::uint64_t permutations,
                                  std::uint64_t seed, unsigned threads, const ProgressCallback& progress) {
  const std::size_t blocks = BlockCount(permutations);
  std::vector<OrderCounts> results(blocks);
  // Each block writes only its own element of a vector sized beforehand, so the threads share no
  // counter and the sums below do not depend on how the blocks were spread.
  const auto work = [&](std::size_t block) { results[block] = prepared.RunBlock(permutations, seed, 0, block); };
  const auto report = [&](std::size_t done) {
    // The last block may be partial, so three blocks done of 250 orders report 250 and not 300;
    // without a callback the work goes on.
    return !progress || progress({Stage::RotatedOrders, std::min(done * kOrdersPerBlock, permutations), permutations});
  };
  RunPieces(blocks, threads, work, report);
  OrderCounts total;
  // Sized here so that a test of zero orders, which has no blocks to add, still yields one count
  // per factor.
  total.factorReached.assign(prepared.FactorCount(), 0);
  for (const OrderCounts& counts : results) total.Add(counts);
  return SharesOf(total, prepared.WholeDefined());
}

void AddPermutationTest(RotatedComparison& rotated, std::uint64_t permutations, std::uint64_t seed,
                        unsigned threads, const ProgressCallback& progress) {
  const LoadingMatrix& a = rotated.comparison.A();
  const LoadingMatrix& b = rotated.comparison.B();
  std::vector<double> observedRc;
  // The rc values are used by position, so pair k must be factor k of both solutions.
  for (const MatchedPair& pair : rotated.comparison.Matched().pairs) observedRc.push_back(pair.indices.rc);
  // An absent congruence is passed on as NaN, by which Run skips its count and WholeDefined
  // answers false.
  const std::optional<double> whole = rotated.agreement.wholeCongruence;
  const RotationPermutations prepared({a.loadings, a.variableCount, a.FactorCount()},
                                      {b.loadings, b.variableCount, b.FactorCount()}, observedRc,
                                      whole.value_or(std::nan("")));
  rotated.permutationTest = TestByPermutation(prepared, permutations, seed, threads, progress);
}

}  // namespace tandelo::solutions
