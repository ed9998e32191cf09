#include "salience.h"

#include <bit>
#include <cstddef>

#include "number_text.h"

namespace tandelo {

Salience SalienceOf(double loading, double cutoff) {
  // The three tests run in order and a later one overrides: with a cut-off of 0 a loading
  // of 0 is positive by the first test and negative by the last.
  Salience category = Salience::Hyperplane;
  if (loading >= cutoff) category = Salience::Positive;
  if (loading > -cutoff && loading < cutoff) category = Salience::Hyperplane;
  if (loading <= -cutoff) category = Salience::Negative;
  return category;
}

SalienceCounts CountSalience(std::span<const std::uint64_t> positive1, std::span<const std::uint64_t> negative1,
                             std::span<const std::uint64_t> positive2, std::span<const std::uint64_t> negative2) {
  SalienceCounts counts;
  for (std::size_t w = 0; w < positive1.size(); ++w) {
    const std::uint64_t p1 = positive1[w], n1 = negative1[w], p2 = positive2[w], n2 = negative2[w];
    counts.agree += std::popcount(p1 & p2) + std::popcount(n1 & n2);
    counts.oppose += std::popcount(p1 & n2) + std::popcount(n1 & p2);
    // Salient in exactly one of the two columns.
    counts.mixed += std::popcount((p1 | n1) ^ (p2 | n2));
  }
  return counts;
}

double SalienceIndexOf(const SalienceCounts& counts) {
  // 0 / 0 (every variable hyperplane in both columns) gives NaN, shown as undefined.
  return static_cast<double>(counts.agree - counts.oppose) /
         (static_cast<double>(counts.agree + counts.oppose) + 0.5 * static_cast<double>(counts.mixed));
}

std::string SalienceText(double s) { return PictureText(s, "0.000"); }

}  // namespace tandelo
