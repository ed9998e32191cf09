#include "congruence.h"

#include <cmath>
#include <cstddef>

#include "messages.h"
#include "number_text.h"

namespace tandelo {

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

double CoefficientOf(const CongruenceSums& sums) {
  // One root of the product, not the product of two roots.
  const double denominator = std::sqrt(sums.square1 * sums.square2);
  return denominator == 0.0 ? 0.0 : sums.cross / denominator;
}

std::string CongruenceText(double rc) {
  // Only a value whose plain text is exactly a whole number gets a fixed text.
  const std::string general = GeneralText(rc);
  if (general == "0") return "0.0000";
  if (general == "1") return "+ 1.000";
  if (general == "-1") return "- 1.000";
  return PictureText(rc, "+ #.####");
}

CongruenceResult ComputeCongruence(const ParsedRequest& request, const ShowMessage& showMessage) {
  const auto count = static_cast<std::size_t>(request.variableCount);
  const CongruenceSums sums = SumsOf(std::span(request.loadings1).first(count),
                                     std::span(request.loadings2).first(count));
  CongruenceResult result;
  result.rc = CoefficientOf(sums);
  if (sums.square1 == 0.0) showMessage(messages::kAllZeroFactor1);
  if (sums.square2 == 0.0) showMessage(messages::kAllZeroFactor2);
  result.text = request.accuracyMarker == "error" ? " error" : CongruenceText(result.rc);
  return result;
}

}  // namespace tandelo
