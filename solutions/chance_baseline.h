// A chance baseline from the loadings alone: how often a random order of one factor's
// loadings over the variables agrees with the other factor at least as well as observed.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <random>
#include <span>

#include "engine/pair_indices.h"

namespace tandelo::solutions {

// Of K random orders, b reached the observed value; the share is (b + 1) / (K + 1), the
// usual estimate that counts the observed order as one of the orders and is never 0.
struct ChanceShares {
  std::uint64_t permutations = 0;  // K
  std::uint64_t rcReached = 0;     // b for rc
  std::uint64_t sReached = 0;      // b for s
  double rc = 0.0;                 // (rcReached + 1) / (K + 1)
  double s = 0.0;                  // the same for s; NaN when the observed s is undefined
};

// (b + 1) / (K + 1), as above; the chance test after rotation counts its orders alike.
inline double ChanceShare(std::uint64_t reached, std::uint64_t permutations) {
  return static_cast<double>(reached + 1) / (static_cast<double>(permutations) + 1.0);
}

// A figure within this of the observed one counts as reaching it: the same loadings summed
// in another order may differ in the last bits.
inline constexpr double kRoundingAllowance = 1e-12;
inline bool ReachesObserved(double figure, double observed) { return figure >= observed - kRoundingAllowance; }

// Whole numbers below a bound, uniform and normal deviates from a 64-bit Mersenne Twister, by
// rejection, so that a seed gives the same sequence with every standard library (their
// distributions may differ).
class PortableRandom {
 public:
  explicit PortableRandom(std::uint64_t seed) : engine_(seed) {}
  // Uniform in 0 to bound - 1; bound > 0.
  std::uint64_t Below(std::uint64_t bound);
  // Uniform in [0, 1), from 53 random bits.
  double Unit() { return static_cast<double>(engine_() >> 11) * 0x1.0p-53; }
  // Two independent standard normal deviates by Marsaglia's polar method, from IEEE
  // operations and the portable logarithm only, so that every build draws the same.
  std::array<double, 2> NormalPair();
  // The first of a pair, the second dropped (as the rotation's random starts draw them).
  double Normal() { return NormalPair()[0]; }

 private:
  std::mt19937_64 engine_;
};

// Orders between two calls of PermutationShares' progress report.
inline constexpr std::uint64_t kOrdersPerReport = 4096;

// K random orders (Fisher–Yates) of column cb of `b` over the variables, each compared with
// column ca of `a` against the pair's observed indices. `onProgress`, when given, hears the
// number of orders done every kOrdersPerReport orders; it may throw to stop the run.
ChanceShares PermutationShares(const PreparedColumns& a, std::size_t ca, const PreparedColumns& b, std::size_t cb,
                               const PairIndices& observed, std::uint64_t permutations, PortableRandom& random,
                               const std::function<void(std::uint64_t done)>& onProgress = {});

}  // namespace tandelo::solutions
