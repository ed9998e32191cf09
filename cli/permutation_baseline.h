// A chance baseline from the loadings alone: how often a random reordering of one factor's
// loadings over the variables agrees with the other factor at least as well as observed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <random>
#include <span>

#include "cli/factor_pairs.h"

namespace tandelo::cli {

// Whole numbers below a bound from a 64-bit Mersenne Twister, by rejection, so that a seed
// gives the same sequence with every standard library (the library's distributions may
// differ from one to another).
class PortableRandom {
 public:
  explicit PortableRandom(std::uint64_t seed) : engine_(seed) {}
  // Uniform in 0 to bound - 1; bound > 0.
  std::uint64_t Below(std::uint64_t bound);

 private:
  std::mt19937_64 engine_;
};

// Fisher–Yates: every order equally likely.
template <typename T>
void Shuffle(std::span<T> values, PortableRandom& random) {
  for (std::size_t i = values.size(); i > 1; --i) {
    const auto j = static_cast<std::size_t>(random.Below(i));
    std::swap(values[i - 1], values[j]);
  }
}

struct ChanceShares {
  double rc = 0.0;  // share of permutations whose rc is at least the observed rc
  double s = 0.0;   // the same for s; NaN when the observed s is undefined
};

// K permutations of factor fb of b (already reflected where it should be) against factor fa
// of a, with the observed indices of the pair.
ChanceShares PermutationShares(const PreparedFactors& a, std::size_t fa, const PreparedFactors& b,
                               std::size_t fb, const PairIndices& observed, std::uint64_t permutations,
                               PortableRandom& random);

}  // namespace tandelo::cli
