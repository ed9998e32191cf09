// Coefficient of congruence rc: the cosine between the two loading columns.
#pragma once

#include <string>

#include "calculation_request.h"

namespace tandelo {

struct CongruenceResult {
  double rc = 0.0;
  std::string text;  // for rOutFld
};

// May show the all-zero messages, Factor 1 first.
CongruenceResult ComputeCongruence(const ParsedRequest& request, const ShowMessage& showMessage);

}  // namespace tandelo
