// Salient variable similarity index s, from a three-by-three table of salience categories.
#pragma once

#include <array>
#include <span>
#include <string>

#include "calculation_request.h"

namespace tandelo {

enum class Salience { Positive = 0, Hyperplane = 1, Negative = 2 };

// Row: Factor 1 category; column: Factor 2 category.
using SalienceTable = std::array<std::array<int, 3>, 3>;

Salience SalienceOf(double loading, double cutoff);

// Counts the pairs of categories, variable by variable; both spans have the same length.
SalienceTable CountSalience(std::span<const Salience> categories1, std::span<const Salience> categories2);

// (PP + NN - PN - NP) / (PP + NN + PN + NP + 0.5 (PH + HP + HN + NH)); NaN when every
// variable is hyperplane in both columns.
double SalienceIndexOf(const SalienceTable& table);

// s under the picture "0.000".
std::string SalienceText(double s);

struct SalienceResult {
  double s = 0.0;       // NaN when every variable is hyperplane in both columns
  std::string text;     // for sOutFld
  SalienceTable table{};
};

SalienceResult ComputeSalience(const ParsedRequest& request);

}  // namespace tandelo
