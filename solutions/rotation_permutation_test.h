// The chance test after a Procrustes rotation: how often a solution whose loadings are put in
// a random order over the variables, then rotated toward the same target, agrees with it at
// least as well as the solution itself did. Rotation toward a target raises congruence even
// for unrelated loadings, so the observed figures are judged against figures that had the
// same chance to fit.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "solutions/chance_baseline.h"
#include "solutions/loadings_view.h"
#include "solutions/progress.h"

namespace tandelo::solutions {

struct RotatedComparison;

// Row orders drawn from one random stream; a test of K orders is cut into blocks of this many,
// each with a seed of its own, so that the figures never depend on the number of threads.
inline constexpr std::uint64_t kOrdersPerBlock = 100;

// The seed of one block of row orders: from the user's seed, the stream (a group's place in
// the list; 0 for two solutions) and the block's number, mixed so that neighbouring streams
// and blocks share nothing.
std::uint64_t BlockSeed(std::uint64_t seed, std::uint64_t stream, std::uint64_t block);

// How many blocks K orders take: a count of pieces of work, held in a size_t even where that
// has 32 bits (a WebAssembly build), as the front ends allow K of a million at most.
constexpr std::size_t BlockCount(std::uint64_t permutations) {
  return static_cast<std::size_t>((permutations + kOrdersPerBlock - 1) / kOrdersPerBlock);
}

// Of K random row orders, how many reached each observed figure, and the share
// (b + 1) / (K + 1) that counts the observed order among them and is never 0.
struct PermutationTest {
  std::uint64_t permutations = 0;             // K
  std::vector<std::uint64_t> factorReached;   // b for the rc of each factor, factor k with target factor k
  std::vector<double> factorP;                // (b + 1) / (K + 1) for each factor
  std::uint64_t wholeReached = 0;             // b for the congruence of the whole solution
  double wholeP = 0.0;                        // NaN when the whole congruence is undefined
};

// The counts of some row orders, added up block by block.
struct OrderCounts {
  std::vector<std::uint64_t> factorReached;
  std::uint64_t wholeReached = 0;
  std::uint64_t orders = 0;

  void Add(const OrderCounts& other);
};

// One solution and its target, prepared once for many row orders. A row order of the
// solution rotated toward the target gives the same figures whether the solution was rotated
// before or not, so `rotated` may be the solution after its own rotation.
class RotationPermutations {
 public:
  // `observedRc` holds the rc of each factor after rotation (factor k with target factor k),
  // `observedWhole` the congruence of the whole solutions (NaN when undefined). Throws
  // SolutionError when the solutions are malformed, not finite, differ in shape or have
  // fewer variables than factors.
  RotationPermutations(LoadingsView target, LoadingsView rotated, std::span<const double> observedRc,
                       double observedWhole);

  // `orders` random row orders (Fisher–Yates) from `random`, each rotated toward the target:
  // how many reached the observed figures. An rc within a rounding error (1e-12) of the
  // observed one counts as reaching it.
  OrderCounts Run(std::uint64_t orders, PortableRandom& random) const;

  // Block `block` of a test of K orders whose blocks are seeded by BlockSeed(seed, stream, block).
  OrderCounts RunBlock(std::uint64_t permutations, std::uint64_t seed, std::uint64_t stream, std::uint64_t block) const;

  std::size_t FactorCount() const { return factorCount_; }
  bool WholeDefined() const { return !std::isnan(observedWhole_); }

 private:
  std::size_t variableCount_;
  std::size_t factorCount_;
  std::vector<double> target_;      // both scaled by a power of two, which leaves every figure
  std::vector<double> rotated_;     // as it is and keeps sums of products finite
  std::vector<double> gram_;        // rotatedᵀ · rotated, the same for every row order
  std::vector<double> targetSquares_;  // the sum of squares of each target factor
  double wholeSquares_ = 0.0;       // Σ target² · Σ rotated²
  std::vector<double> observedRc_;
  double observedWhole_;
};

// The shares from the counts of all K orders.
PermutationTest SharesOf(const OrderCounts& counts, bool wholeDefined);

// The whole test for one solution, its blocks run on `threads` threads (0: every core);
// Stage::RotatedOrders reports the orders done. Throws Cancelled when `progress` returns false.
PermutationTest TestByPermutation(const RotationPermutations& prepared, std::uint64_t permutations,
                                  std::uint64_t seed, unsigned threads, const ProgressCallback& progress = {});

// The test added to a comparison of two solutions after B was rotated toward A
// (CompareAfterRotation): B's rows in K random orders, each rotated toward A, for the rc of
// each pair and the congruence of the whole solutions; kept in rotated.permutationTest.
void AddPermutationTest(RotatedComparison& rotated, std::uint64_t permutations, std::uint64_t seed,
                        unsigned threads = 0, const ProgressCallback& progress = {});

}  // namespace tandelo::solutions
