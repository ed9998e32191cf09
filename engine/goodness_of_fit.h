// Chi-square goodness of fit from Fisher z differences, with one degree of freedom.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "calculation_request.h"

namespace tandelo {

// Fisher's z of a loading; a loading above 0.999999 is taken as 0.99.
double FisherZ(double loading);

struct GoodnessOfFitResult {
  double chiSquare = 0.0;
  std::string chiText;  // for ChiOutFld
  std::string pText;    // for pOutFld; empty when the chi-square is 0.02 or less
};

// The mean squared difference of paired z scores over the sum of the two sampling
// variances; nothing when either sample has 4 subjects or fewer. Both spans hold the z
// scores (FisherZ) of the same variables, in the same order.
std::optional<double> ChiSquareOf(std::span<const double> zScores1, std::span<const double> zScores2,
                                  std::int64_t subjects1, std::int64_t subjects2);

// The chi-square under the picture "#####.###".
std::string ChiSquareText(double chiSquare);

// Nothing when either sample has 4 subjects or fewer.
std::optional<GoodnessOfFitResult> ComputeGoodnessOfFit(const ParsedRequest& request);

// The p text the table of critical values gives a chi-square.
std::string PText(double chiSquare);

}  // namespace tandelo
