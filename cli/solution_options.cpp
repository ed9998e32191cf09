/*
 * Prints a line on standard error about how a matrix was read, when worth telling.
 */
#include "cli/solution_options.h"

#include <iostream>

namespace tandelo::cli {

void TellReading(const solutions::LoadingMatrix& matrix) {
  if (matrix.reading.IsWorthTelling()) std::cerr << matrix.source << ": " << solutions::DescribeReading(matrix) << '\n';
}

}  // namespace tandelo::cli
