#include "engine/congruence.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "engine/number_text.h"

namespace tandelo {

namespace {

constexpr std::string_view kCongruencePicture = "+ #.####";
constexpr int kCongruenceDigits = 4;

}  // namespace

CongruenceSums SumsOf(std::span<const double> loadings1, std::span<const double> loadings2) {
  CongruenceSums sums;
  for (std::size_t k = 0; k < loadings1.size(); ++k) {
    const double a = loadings1[k];
    const double b = loadings2[k];
    sums.cross += a * b;
    sums.square1 += a * a;
    sums.square2 += b * b;
  }
  return sums;
}

double CrossSumOf(std::span<const double> loadings1, std::span<const double> loadings2) {
  double sum = 0.0;
  for (std::size_t k = 0; k < loadings1.size(); ++k) sum += loadings1[k] * loadings2[k];
  return sum;
}

double SquareSumOf(std::span<const double> loadings) {
  double sum = 0.0;
  for (double loading : loadings) sum += loading * loading;
  return sum;
}

double CoefficientOf(const CongruenceSums& sums) {
  if (sums.square1 == 0.0 || sums.square2 == 0.0) return 0.0;
  // One root of the product, not the product of two roots, wherever the sums and their
  // product are normal numbers: that is every loading a study prints.
  const double product = sums.square1 * sums.square2;
  if (std::isnormal(sums.square1) && std::isnormal(sums.square2) && std::isnormal(product)) {
    return sums.cross / std::sqrt(product);
  }
  // Loadings so large or so small that the product overflows or underflows: two roots, each
  // in range. A sum of squares below the smallest normal number has lost digits to
  // underflow, so the cosine is kept within -1 to 1.
  return std::clamp(sums.cross / (std::sqrt(sums.square1) * std::sqrt(sums.square2)), -1.0, 1.0);
}

std::string CongruenceText(double rc) {
  // The plain text of a double is a bare whole number exactly when the value is one, so
  // comparing values gives the fixed texts without writing the plain text first.
  if (rc == 0.0) return "0.0000";
  if (rc == 1.0) return "+ 1.000";
  if (rc == -1.0) return "- 1.000";
  if (!(std::fabs(rc) < 1.0)) return PictureText(rc, kCongruencePicture);
  // Every other rc, a whole matrix of them in a report, takes the shortcut of what the
  // picture gives a value below 1: the sign, then the rounded fraction without its
  // trailing zeros; "+ 1" or "- 1" when it rounds up to 1, "+ 0" when it rounds to 0.
  FixedRoom room;
  const std::string_view fixed = FixedText(std::fabs(rc), kCongruenceDigits, room);
  const char sign = rc < 0 ? '-' : '+';
  if (fixed.front() == '1') return {sign, ' ', '1'};
  const std::size_t lastDigit = fixed.find_last_not_of('0');
  if (fixed[lastDigit] == '.') return "+ 0";
  // "+ .9985": the sign, a blank, the point and the digits up to the last non-zero one;
  // each length spelled out, so that no copy of unknown length is needed.
  static_assert(kCongruenceDigits == 4);
  switch (lastDigit) {
    case 2: return {sign, ' ', '.', fixed[2]};
    case 3: return {sign, ' ', '.', fixed[2], fixed[3]};
    case 4: return {sign, ' ', '.', fixed[2], fixed[3], fixed[4]};
    default: return {sign, ' ', '.', fixed[2], fixed[3], fixed[4], fixed[5]};
  }
}

}  // namespace tandelo
