#include "goodness_of_fit.h"

#include <array>
#include <cmath>
#include <cstddef>

#include "number_text.h"

namespace tandelo {
namespace {

struct CriticalValue {
  double chiSquare;
  const char* pText;
};

// Upper-tail points of the chi-square with one degree of freedom, rounded as tabled.
constexpr CriticalValue kCriticalValues[] = {
    {0.02, ".90"}, {0.1, ".75"}, {0.45, ".50"}, {1.3, ".25"},  {2.7, ".10"},
    {3.8, ".05"},  {5.0, ".025"}, {6.6, ".01"}, {7.9, ".005"}, {10.8, ".001"},
};

}  // namespace

double FisherZ(double loading) {
  // Caps a loading near 1 so that its z stays finite; 0.999999 itself is kept.
  const double r = loading > 0.999999 ? 0.99 : loading;
  return 0.5 * std::log((1.0 + r) / (1.0 - r));
}

std::string PText(double chiSquare) {
  std::string text;
  bool first = true;
  for (const CriticalValue& row : kCriticalValues) {
    // The first row is strict: a chi-square of exactly 0.02 reaches no level.
    const bool reached = first ? chiSquare > row.chiSquare : chiSquare >= row.chiSquare;
    if (reached) text = row.pText;
    first = false;
  }
  return text;
}

std::optional<double> ChiSquareOf(std::span<const double> zScores1, std::span<const double> zScores2,
                                  std::int64_t subjects1, std::int64_t subjects2) {
  if (subjects1 <= 4 || subjects2 <= 4) return std::nullopt;
  double sum = 0.0;
  for (std::size_t k = 0; k < zScores1.size(); ++k) {
    const double difference = zScores1[k] - zScores2[k];
    sum += difference * difference;
  }
  const double meanSquaredDifference = sum / static_cast<double>(zScores1.size());
  // The subtractions in whole numbers, then the divisions in doubles.
  const auto variance1 = 1.0 / static_cast<double>(subjects1 - 3);
  const auto variance2 = 1.0 / static_cast<double>(subjects2 - 3);
  return meanSquaredDifference / (variance1 + variance2);
}

std::string ChiSquareText(double chiSquare) { return PictureText(chiSquare, "#####.###"); }

std::optional<GoodnessOfFitResult> ComputeGoodnessOfFit(const ParsedRequest& request) {
  const auto count = static_cast<std::size_t>(request.variableCount);
  std::array<double, kMaxVariables> zScores1{};
  std::array<double, kMaxVariables> zScores2{};
  for (std::size_t k = 0; k < count; ++k) {
    zScores1[k] = FisherZ(request.loadings1[k]);
    zScores2[k] = FisherZ(request.loadings2[k]);
  }
  const auto chiSquare = ChiSquareOf(std::span(zScores1).first(count), std::span(zScores2).first(count),
                                     request.subjects1, request.subjects2);
  if (!chiSquare) return std::nullopt;

  GoodnessOfFitResult result;
  result.chiSquare = *chiSquare;
  result.chiText = ChiSquareText(result.chiSquare);
  result.pText = PText(result.chiSquare);
  return result;
}

}  // namespace tandelo
