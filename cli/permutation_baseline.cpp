#include "cli/permutation_baseline.h"

#include <cmath>
#include <limits>
#include <numeric>
#include <vector>

#include "engine/congruence.h"

namespace tandelo::cli {

namespace {

// An rc that equals the observed one up to rounding counts as reaching it: the same
// loadings summed in another order may differ in the last bits.
constexpr double kRoundingAllowance = 1e-12;

}  // namespace

std::uint64_t PortableRandom::Below(std::uint64_t bound) {
  // Values below the threshold would make the low remainders more likely; draw again.
  const std::uint64_t threshold = (std::numeric_limits<std::uint64_t>::max() - bound + 1) % bound;
  while (true) {
    const std::uint64_t value = engine_();
    if (value >= threshold) return value % bound;
  }
}

ChanceShares PermutationShares(const PreparedFactors& a, std::size_t fa, const PreparedFactors& b,
                               std::size_t fb, const PairIndices& observed, std::uint64_t permutations,
                               PortableRandom& random) {
  const std::span<const double> loadingsA = a.Loadings(fa);
  const std::span<const Salience> categoriesA = a.Categories(fa);
  const std::span<const double> loadingsB = b.Loadings(fb);
  const std::span<const Salience> categoriesB = b.Categories(fb);

  std::vector<std::size_t> order(loadingsB.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  std::vector<double> permutedLoadings(order.size());
  std::vector<Salience> permutedCategories(order.size());
  std::uint64_t rcReached = 0;
  std::uint64_t sReached = 0;
  for (std::uint64_t k = 0; k < permutations; ++k) {
    Shuffle(std::span(order), random);
    for (std::size_t v = 0; v < order.size(); ++v) {
      permutedLoadings[v] = loadingsB[order[v]];
      permutedCategories[v] = categoriesB[order[v]];
    }
    const double rc = CoefficientOf(SumsOf(loadingsA, permutedLoadings));
    const double s = SalienceIndexOf(CountSalience(categoriesA, permutedCategories));
    if (rc >= observed.rc - kRoundingAllowance) ++rcReached;
    if (s >= observed.s) ++sReached;
  }
  const auto share = [&](std::uint64_t reached) {
    return permutations == 0 ? std::nan("") : static_cast<double>(reached) / static_cast<double>(permutations);
  };
  ChanceShares shares{share(rcReached), share(sReached)};
  if (std::isnan(observed.s)) shares.s = std::nan("");
  return shares;
}

}  // namespace tandelo::cli
