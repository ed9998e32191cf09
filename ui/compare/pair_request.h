// A pair of factors from a comparison as the main window's six entry texts, ready to be
// written into its fields and calculated there.
#pragma once

#include <cstddef>
#include <string>
#include <variant>

#include "engine/calculation_request.h"
#include "solutions/comparison.h"

namespace tandelo::ui {

// The most characters each of the main window's entry fields holds; a longer text would be
// cut there, so such a pair is not sent.
inline constexpr std::size_t kMainWindowVariablesChars = 2;
inline constexpr std::size_t kMainWindowSubjectsChars = 5;
inline constexpr std::size_t kMainWindowCutoffChars = 3;

struct PairNotSent {
  std::string reason;  // a sentence for the user
};

// Factor fa of A and fb of B (times -1 when `reflect`), one loading per line as the main
// window's read-back writes it; the sample sizes and the cut-off of the comparison, the
// cut-off as the user typed it when that fits the main window and reads the same there.
std::variant<CalculationRequest, PairNotSent> RequestForPair(const solutions::Comparison& comparison,
                                                             std::size_t fa, std::size_t fb, bool reflect,
                                                             const std::string& typedCutoff);

}  // namespace tandelo::ui
