#include "cli/solution_options.h"

#include <cmath>
#include <iostream>

#include "cli/usage_error.h"
#include "engine/input_rules.h"
#include "engine/messages.h"
#include "solutions/cell_number.h"

namespace tandelo::cli {

double SalienceCutoff(const std::string& text) {
  const auto value = solutions::ReadCellNumber(text, /*commaIsDecimal=*/true);
  if (!value) throw UsageError("--salience: '" + text + "' is not a number");
  const double cutoff = std::fabs(*value);
  if (!IsCutoffInRange(cutoff)) throw UsageError(std::string(messages::kSalienceRange));
  return cutoff;
}

void TellReading(const solutions::LoadingMatrix& matrix) {
  if (matrix.reading.IsWorthTelling()) std::cerr << matrix.source << ": " << solutions::DescribeReading(matrix) << '\n';
}

}  // namespace tandelo::cli
