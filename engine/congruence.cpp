#include "congruence.h"

#include <cmath>
#include <cstddef>

#include "messages.h"
#include "number_text.h"

namespace tandelo {
namespace {

std::string CongruenceText(double rc, const std::string& accuracyMarker) {
  if (accuracyMarker == "error") return " error";
  // Only a value whose plain text is exactly a whole number gets a fixed text.
  const std::string general = GeneralText(rc);
  if (general == "0") return "0.0000";
  if (general == "1") return "+ 1.000";
  if (general == "-1") return "- 1.000";
  return PictureText(rc, "+ #.####");
}

}  // namespace

CongruenceResult ComputeCongruence(const ParsedRequest& request, const ShowMessage& showMessage) {
  double crossSum = 0.0;
  double squareSum1 = 0.0;
  double squareSum2 = 0.0;
  for (std::size_t k = 0; k < static_cast<std::size_t>(request.variableCount); ++k) {
    const double a = request.loadings1[k];
    const double b = request.loadings2[k];
    crossSum += a * b;
    squareSum1 += a * a;
    squareSum2 += b * b;
  }
  const double denominator = std::sqrt(squareSum1 * squareSum2);

  CongruenceResult result;
  result.rc = denominator == 0.0 ? 0.0 : crossSum / denominator;
  if (squareSum1 == 0.0) showMessage(messages::kAllZeroFactor1);
  if (squareSum2 == 0.0) showMessage(messages::kAllZeroFactor2);
  result.text = CongruenceText(result.rc, request.accuracyMarker);
  return result;
}

}  // namespace tandelo
