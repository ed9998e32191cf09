// One Calculate command: the request in, the new text of each output field out.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/calculation_request.h"

namespace tandelo {

// For each output field a new text (possibly empty), or nullopt to leave the field alone.
struct CalculationResult {
  std::optional<std::string> rOutFld;
  std::optional<std::string> ChiOutFld;
  std::optional<std::string> pOutFld;
  std::optional<std::string> sOutFld;
  std::optional<std::string> InputFld1;
  std::optional<std::string> InputFld2;
};

inline constexpr std::string_view kReadBackHeading = "Data as read";

// The column's text unchanged, then two CR LF, the heading, CR LF, and one line per loading.
std::string ReadBackText(std::string_view columnText, const double* loadings, int count);

// Every message is shown before this returns; a check that ends the calculation leaves
// every member unchanged.
CalculationResult Calculate(const CalculationRequest& request, const ShowMessage& showMessage);

}  // namespace tandelo
