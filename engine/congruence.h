// Coefficient of congruence rc: the cosine between the two loading columns.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace tandelo {

// The three sums rc is made of, each accumulated in variable order.
struct CongruenceSums {
  double cross = 0.0;
  double square1 = 0.0;
  double square2 = 0.0;
};

// Both spans hold the same number of loadings.
CongruenceSums SumsOf(std::span<const double> loadings1, std::span<const double> loadings2);

// The sum of the products of paired loadings, in variable order.
double CrossSumOf(std::span<const double> loadings1, std::span<const double> loadings2);

// The sum of squares of one column, in variable order; 0 for an all-zero column.
double SquareSumOf(std::span<const double> loadings);

// The cross sum over the root of the product of the square sums; 0 when a square sum is 0.
// Where that product overflows or underflows (loadings beyond about 1e77 or below 1e-77 in
// size) or a square sum is subnormal, the cross sum over the product of the two roots, kept
// within -1 to 1.
double CoefficientOf(const CongruenceSums& sums);

// "0.0000", "+ 1.000" or "- 1.000" when rc is exactly 0, 1 or -1 (its plain text a whole
// number); otherwise rc under the picture "+ #.####".
std::string CongruenceText(double rc);

// What rOutFld shows in place of rc once a loading line failed the accuracy check.
inline constexpr std::string_view kAccuracyErrorText = " error";

}  // namespace tandelo
