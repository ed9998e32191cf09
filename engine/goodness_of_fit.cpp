#include "engine/goodness_of_fit.h"

#include <cmath>

#include "engine/number_text.h"

namespace tandelo {
namespace {

struct CriticalValue {
  double chiSquare;
  std::string_view pText;
};

// Upper-tail points of the chi-square with one degree of freedom, rounded as tabled.
constexpr CriticalValue kCriticalValues[] = {
    {0.02, ".90"}, {0.1, ".75"}, {0.45, ".50"}, {1.3, ".25"},  {2.7, ".10"},
    {3.8, ".05"},  {5.0, ".025"}, {6.6, ".01"}, {7.9, ".005"}, {10.8, ".001"},
};

}  // namespace

double FisherZ(double loading) {
  // Caps a loading near 1 so that its z stays finite; 0.999999 itself is kept. At the
  // other end only -1 and below have no finite z; they mirror the cap at +1.
  double r = loading;
  if (r > 0.999999) r = 0.99;
  if (r <= -1.0) r = -0.99;
  return 0.5 * std::log((1.0 + r) / (1.0 - r));
}

std::string_view PText(double chiSquare) {
  std::string_view text;
  bool first = true;
  for (const CriticalValue& row : kCriticalValues) {
    // The first row is strict: a chi-square of exactly 0.02 reaches no level.
    const bool reached = first ? chiSquare > row.chiSquare : chiSquare >= row.chiSquare;
    if (reached) text = row.pText;
    first = false;
  }
  return text;
}

double ChiSquareFromSum(double squaredDifferences, std::size_t count, SampleSizes sizes) {
  const double meanSquaredDifference = squaredDifferences / static_cast<double>(count);
  // The subtractions in whole numbers, then the divisions in doubles.
  const auto variance1 = 1.0 / static_cast<double>(sizes.subjects1 - 3);
  const auto variance2 = 1.0 / static_cast<double>(sizes.subjects2 - 3);
  return meanSquaredDifference / (variance1 + variance2);
}

std::optional<double> ChiSquareOf(std::span<const double> zScores1, std::span<const double> zScores2,
                                  SampleSizes sizes) {
  if (!ChiSquareComputable(sizes)) return std::nullopt;
  double sum = 0.0;
  for (std::size_t k = 0; k < zScores1.size(); ++k) {
    const double difference = zScores1[k] - zScores2[k];
    sum += difference * difference;
  }
  return ChiSquareFromSum(sum, zScores1.size(), sizes);
}

std::string ChiSquareText(double chiSquare) { return PictureText(chiSquare, "#####.###"); }

double ChiSquareUpperTail(double chiSquare) { return std::erfc(std::sqrt(chiSquare / 2.0)); }

}  // namespace tandelo
