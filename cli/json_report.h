// The outcome as one JSON object, for scripts.
#pragma once

#include <string>

#include "cli/calculation_outcome.h"

namespace tandelo::cli {

// {"messages": [...], "ended": bool, "fields": {"rOutFld": text|null, ...}}, null for a field
// the calculation leaves alone. Bytes that are not valid UTF-8 come out as U+FFFD, so the
// text is valid JSON whatever the loading files held.
std::string JsonReport(const CalculationOutcome& outcome);

}  // namespace tandelo::cli
