#include "engine/salience.h"

#include <cstddef>

#include "engine/number_text.h"

namespace tandelo {

namespace {

// Set bits of a word, in a few arithmetic steps: std::popcount becomes a library call on
// processors targeted without a population-count instruction.
constexpr int CountBits(std::uint64_t bits) {
  bits -= (bits >> 1) & 0x5555555555555555U;
  bits = (bits & 0x3333333333333333U) + ((bits >> 2) & 0x3333333333333333U);
  bits = (bits + (bits >> 4)) & 0x0F0F0F0F0F0F0F0FU;
  return static_cast<int>((bits * 0x0101010101010101U) >> 56);
}

static_assert(CountBits(0) == 0 && CountBits(~std::uint64_t{0}) == 64 && CountBits(0x8000000000000001U) == 2);

}  // namespace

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
    counts.agree += CountBits(p1 & p2) + CountBits(n1 & n2);
    counts.oppose += CountBits(p1 & n2) + CountBits(n1 & p2);
    // Salient in exactly one of the two columns.
    counts.mixed += CountBits((p1 | n1) ^ (p2 | n2));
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
