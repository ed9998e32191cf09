// A chance baseline from the loadings alone: how often a random order of one factor's
// loadings over the variables agrees with the other factor at least as well as observed.
#pragma once

#include <cstddef>
#include <cstdint>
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

// Whole numbers below a bound from a 64-bit Mersenne Twister, by rejection, so that a seed
// gives the same sequence with every standard library (their distributions may differ).
class PortableRandom {
 public:
  explicit PortableRandom(std::uint64_t seed) : engine_(seed) {}
  // Uniform in 0 to bound - 1; bound > 0.
  std::uint64_t Below(std::uint64_t bound);

 private:
  std::mt19937_64 engine_;
};

// Random orders (Fisher–Yates) of column cb of `b` over the variables against column ca of
// `a`, each compared with the pair's observed indices; run in portions so that a caller can
// report progress and stop between them.
class PermutationRun {
 public:
  PermutationRun(const PreparedColumns& a, std::size_t ca, const PreparedColumns& b, std::size_t cb,
                 const PairIndices& observed);
  // Runs `count` more orders; the shares so far come from Shares().
  void Run(std::uint64_t count, PortableRandom& random);
  ChanceShares Shares() const;

 private:
  const PreparedColumns& a_;
  std::size_t ca_;
  const PreparedColumns& b_;
  std::size_t cb_;
  PairIndices observed_;
  std::uint64_t done_ = 0;
  std::uint64_t rcReached_ = 0;
  std::uint64_t sReached_ = 0;
};

}  // namespace tandelo::solutions
