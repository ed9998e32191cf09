// The outcome as a small aligned table a person can read.
#pragma once

#include <ostream>

#include "reports/single_pair_report.h"

namespace tandelo::cli {

// Rows "rc", "chi-square", "p <=", "s"; with withReadBack the two new column texts follow,
// byte for byte.
void WritePlainReport(std::ostream& out, const reports::CalculationOutcome& outcome, bool withReadBack);

}  // namespace tandelo::cli
