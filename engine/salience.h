// Salient variable similarity index s, from a three-by-three table of salience categories.
#pragma once

#include <array>
#include <string>

#include "calculation_request.h"

namespace tandelo {

enum class Salience { Positive = 0, Hyperplane = 1, Negative = 2 };

// Row: Factor 1 category; column: Factor 2 category.
using SalienceTable = std::array<std::array<int, 3>, 3>;

Salience SalienceOf(double loading, double cutoff);

struct SalienceResult {
  double s = 0.0;       // NaN when every variable is hyperplane in both columns
  std::string text;     // for sOutFld
  SalienceTable table{};
};

SalienceResult ComputeSalience(const ParsedRequest& request);

}  // namespace tandelo
