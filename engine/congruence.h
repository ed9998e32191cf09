// Coefficient of congruence rc: the cosine between the two loading columns.
#pragma once

#include <span>
#include <string>

#include "calculation_request.h"

namespace tandelo {

// The three sums rc is made of, accumulated in variable order.
struct CongruenceSums {
  double cross = 0.0;
  double square1 = 0.0;
  double square2 = 0.0;
};

// Both spans hold the same number of loadings.
CongruenceSums SumsOf(std::span<const double> loadings1, std::span<const double> loadings2);

// The cross sum over the root of the product of the square sums; 0 when that root is 0.
double CoefficientOf(const CongruenceSums& sums);

// "0.0000", "+ 1.000" or "- 1.000" when rc's plain text is exactly 0, 1 or -1; otherwise rc
// under the picture "+ #.####".
std::string CongruenceText(double rc);

struct CongruenceResult {
  double rc = 0.0;
  std::string text;  // for rOutFld
};

// May show the all-zero messages, Factor 1 first.
CongruenceResult ComputeCongruence(const ParsedRequest& request, const ShowMessage& showMessage);

}  // namespace tandelo
