// What must hold of every Calculate result, whatever the six entry texts were.
#pragma once

#include <string_view>
#include <vector>

#include "engine/tandelo_engine.h"

namespace tandelo::fuzz {

// Stops the process (so the fuzzer records the input) when the condition fails.
inline void Require(bool condition) {
  if (!condition) __builtin_trap();
}

bool IsEngineMessage(std::string_view text);

// Checks the messages shown and the result against each other and against the request.
void CheckResult(const CalculationRequest& request, const std::vector<std::string_view>& shown,
                 const CalculationResult& result);

}  // namespace tandelo::fuzz
