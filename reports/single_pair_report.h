// One calculation of the main window's six fields, as the command line and the web page
// report it: the messages in the order shown and the new text of each field, as JSON.
#pragma once

#include <string>
#include <vector>

#include "engine/tandelo_engine.h"

namespace tandelo::reports {

struct CalculationOutcome {
  std::vector<std::string> messages;
  CalculationResult result;
  // False when a check of the request ended the calculation and every field is unchanged.
  bool ranToEnd = false;
};

// Runs the calculation and keeps its messages; `show`, when given, hears each one as it
// arises too.
CalculationOutcome RunCalculation(const CalculationRequest& request, const ShowMessage& show = {});

// {"messages": [...], "ended": bool, "fields": {"rOutFld": text|null, ...}}, null for a field
// the calculation leaves alone. Bytes that are not valid UTF-8 come out as U+FFFD, so the
// text is valid JSON whatever the loading texts held.
std::string JsonReport(const CalculationOutcome& outcome);

}  // namespace tandelo::reports
