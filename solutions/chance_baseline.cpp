/*
 * Estimates how often chance alone would match two factors as well as was observed.
 * PermutationShares holds A's column still, shuffles the variables of B's column again and again,
 * and counts the orders whose rc and s reach the observed values. PermutedColumn moves loadings
 * and category bits by the same order, so both indices judge the same shuffle. The draws come from
 * the caller's PortableRandom, whose state moves on with each call.
 */
#include "solutions/chance_baseline.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>
#include <vector>

#include "engine/congruence.h"
#include "engine/portable_math.h"
#include "engine/salience.h"

namespace tandelo::solutions {

namespace {

constexpr std::size_t kBitsPerWord = 64;

// Fisher–Yates: every order equally likely.
void Shuffle(std::vector<std::size_t>& values, PortableRandom& random) {
  for (std::size_t i = values.size(); i > 1; --i) {
    // The draw may pick the last place itself, leaving that value where it is; without this, some
    // orders could never occur.
    const auto j = static_cast<std::size_t>(random.Below(i));
    std::swap(values[i - 1], values[j]);
  }
}

// Variable 70, for example, is bit 6 of word 1.
bool BitOf(std::span<const std::uint64_t> bits, std::size_t v) {
  return ((bits[v / kBitsPerWord] >> (v % kBitsPerWord)) & 1U) != 0;
}

// Column cb of `b` in the variable order `order`: its loadings and its category bits.
class PermutedColumn {
 public:
  PermutedColumn(const PreparedColumns& b, std::size_t cb)
      : loadings_(b.Loadings(cb)),
        permuted_(loadings_.size()),
        positive_(b.PositiveBits(cb).size()),
        negative_(b.NegativeBits(cb).size()) {
    for (std::size_t v = 0; v < loadings_.size(); ++v) {
      positiveAt_.push_back(BitOf(b.PositiveBits(cb), v));
      negativeAt_.push_back(BitOf(b.NegativeBits(cb), v));
    }
  }

  // Place v receives variable order[v]: with the order 2, 0, 1, place 0 takes the loading and bits
  // of variable 2. The words are cleared first because bits are only ever switched on, and those
  // of the previous order would remain.
  void Reorder(const std::vector<std::size_t>& order) {
    std::fill(positive_.begin(), positive_.end(), 0);
    std::fill(negative_.begin(), negative_.end(), 0);
    for (std::size_t v = 0; v < order.size(); ++v) {
      const std::size_t from = order[v];
      permuted_[v] = loadings_[from];
      const std::uint64_t bit = std::uint64_t{1} << (v % kBitsPerWord);
      if (positiveAt_[from]) positive_[v / kBitsPerWord] |= bit;
      if (negativeAt_[from]) negative_[v / kBitsPerWord] |= bit;
    }
  }

  std::span<const double> Loadings() const { return permuted_; }
  std::span<const std::uint64_t> Positive() const { return positive_; }
  std::span<const std::uint64_t> Negative() const { return negative_; }

 private:
  // A view, not a copy, so the columns it came from must outlive this object. It is declared
  // before permuted_, whose size is taken from it.
  std::span<const double> loadings_;
  std::vector<double> permuted_;
  std::vector<bool> positiveAt_;
  std::vector<bool> negativeAt_;
  std::vector<std::uint64_t> positive_;
  std::vector<std::uint64_t> negative_;
};

}  // namespace

// The bound must not be 0. The threshold equals 2^64 modulo the bound: for 10 it is 6, so 0 to 5
// are drawn again and the values left split evenly among the ten remainders.
std::uint64_t PortableRandom::Below(std::uint64_t bound) {
  // Values below the threshold would make the low remainders more likely; draw again.
  const std::uint64_t threshold = (std::numeric_limits<std::uint64_t>::max() - bound + 1) % bound;
  while (true) {
    const std::uint64_t value = engine_();
    if (value >= threshold) return value % bound;
  }
}

// The polar method: a point drawn evenly inside the unit circle gives two independent standard
// normal values. Points outside are drawn again, as is the centre, where the logarithm and the
// division would fail.
std::array<double, 2> PortableRandom::NormalPair() {
  for (;;) {
    const double u = 2.0 * Unit() - 1.0;
    const double v = 2.0 * Unit() - 1.0;
    const double s = u * u + v * v;
    if (s > 0.0 && s < 1.0) {
      const double scale = std::sqrt(-2.0 * Log(s) / s);
      return {u * scale, v * scale};
    }
  }
}

ChanceShares PermutationShares(const PreparedColumns& a, std::size_t ca, const PreparedColumns& b, std::size_t cb,
                               const PairIndices& observed, std::uint64_t permutations, PortableRandom& random,
                               const std::function<void(std::uint64_t done)>& onProgress) {
  const std::span<const double> loadingsA = a.Loadings(ca);
  PermutedColumn column(b, cb);
  std::vector<std::size_t> order(loadingsA.size());
  std::iota(order.begin(), order.end(), std::size_t{0});

  ChanceShares shares;
  shares.permutations = permutations;
  for (std::uint64_t k = 0; k < permutations; ++k) {
    // Reports the orders already finished, so neither 0 nor the full number is ever reported.
    if (k % kOrdersPerReport == 0 && k > 0 && onProgress) onProgress(k);
    // The order is not reset between rounds; shuffling an already shuffled one is just as even.
    Shuffle(order, random);
    column.Reorder(order);
    const double rc = CoefficientOf(SumsOf(loadingsA, column.Loadings()));
    const double s = SalienceIndexOf(
        CountSalience(a.PositiveBits(ca), a.NegativeBits(ca), column.Positive(), column.Negative()));
    if (ReachesObserved(rc, observed.rc)) ++shares.rcReached;
    if (s >= observed.s) ++shares.sReached;
  }
  shares.rc = ChanceShare(shares.rcReached, permutations);
  // No s compares as reaching a NaN, so the count would stay at 0 and pass for a rare result; the
  // share is made NaN instead.
  shares.s = std::isnan(observed.s) ? std::nan("") : ChanceShare(shares.sReached, permutations);
  return shares;
}

}  // namespace tandelo::solutions
