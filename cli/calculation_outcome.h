// What one calculation gave: the messages in the order shown, and the new field texts.
#pragma once

#include <string>
#include <vector>

#include "engine/tandelo_engine.h"

namespace tandelo::cli {

struct CalculationOutcome {
  std::vector<std::string> messages;
  CalculationResult result;
  // False when a check of the request ended the calculation and every field is unchanged.
  bool ranToEnd = false;
};

}  // namespace tandelo::cli
