// Procrustes rotation of B toward A before the factors are compared, and how closely the
// two solutions then agree as a whole.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "solutions/variable_alignment.h"

namespace tandelo::ui {

struct RotationAgreement {
  std::optional<double> wholeCongruence;                  // none when a solution is all zeros
  std::vector<std::optional<double>> variableCongruence;  // A's variable order; none: a zero row
  double rootMeanSquareDifference = 0.0;
};

// Replaces B's loadings by B rotated toward A and returns the agreement of A with rotated B.
// Throws a std::exception whose what() the window shows as it stands (unequal factor
// counts, fewer variables than factors, a solution of zeros).
using RotationStep = std::function<RotationAgreement(solutions::AlignedSolutions& solutions)>;

// The solutions library's rotation, or nothing while the library has none: the window then
// keeps "Procrustes toward A" disabled.
RotationStep LibraryRotation();

}  // namespace tandelo::ui
