// Chi-square goodness of fit from Fisher z differences, with one degree of freedom.
#pragma once

#include <optional>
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

// Nothing when either sample has 4 subjects or fewer.
std::optional<GoodnessOfFitResult> ComputeGoodnessOfFit(const ParsedRequest& request);

// The p text the table of critical values gives a chi-square.
std::string PText(double chiSquare);

}  // namespace tandelo
