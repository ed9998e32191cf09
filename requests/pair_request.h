// A pair of factors from a comparison as the main window's six entry texts, ready to be
// written into its fields and calculated there.
#pragma once

#include <cstddef>
#include <string>
#include <variant>

#include "engine/calculation_request.h"
#include "solutions/comparison.h"

namespace tandelo::requests {

struct PairNotSent {
  std::string reason;  // a sentence for the user
};

// Factor fa of A and fb of B (times -1 when `reflect`), one loading per line as the main
// window's read-back writes it; the sample sizes and the cut-off of the comparison, the
// cut-off as the user typed it when it reads the same there. Solutions of more variables
// than the main window's columns take are not sent.
std::variant<CalculationRequest, PairNotSent> RequestForPair(const solutions::Comparison& comparison,
                                                             std::size_t fa, std::size_t fb, bool reflect,
                                                             const std::string& typedCutoff);

}  // namespace tandelo::requests
