// The request a Calculate command starts from, its checks and the parse of the loadings.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/input_rules.h"

namespace tandelo {

// Shows one text in a modal box and returns once the user has dismissed it.
using ShowMessage = std::function<void(std::string_view text)>;

// The six entry texts exactly as the main window's fields hold them (UTF-8).
struct CalculationRequest {
  std::string Nvariables;
  std::string Nsubjects1;
  std::string Nsubjects2;
  std::string sFld;
  std::string InputFld1;
  std::string InputFld2;
};

struct ParsedRequest {
  int variableCount = 0;             // 2 to 99
  std::int64_t subjects1 = 0;        // a count beyond 64 bits is stored as 0 (too few)
  std::int64_t subjects2 = 0;
  double cutoff = 0.0;               // 0 to 0.9999
  // Loadings as parsed, unclamped; only the first variableCount elements are used.
  std::array<double, kMaxVariables> loadings1{};
  std::array<double, kMaxVariables> loadings2{};
  bool accuracyFailed = false;       // set once a loading line failed the accuracy check
};

// Checks the request in order, showing each message as it arises, and parses the loadings.
// Returns nothing when a check ends the calculation.
std::optional<ParsedRequest> ReadRequest(const CalculationRequest& request,
                                         const ShowMessage& showMessage);

}  // namespace tandelo
