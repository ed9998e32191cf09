// What must hold of every Calculate result, whatever the six entry texts were.
#pragma once

#include <string_view>
#include <vector>

#include "engine/tandelo_engine.h"
#include "fuzz/require.h"

namespace tandelo::fuzz {

bool IsEngineMessage(std::string_view text);

// Checks the messages shown and the result against each other and against the request.
void CheckResult(const CalculationRequest& request, const std::vector<std::string_view>& shown,
                 const CalculationResult& result);

}  // namespace tandelo::fuzz
