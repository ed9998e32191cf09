// The orthogonal solution an oblique one stands for, from which a rotation starts: rotations
// work on uncorrelated factors.
#pragma once

#include <vector>

#include "solutions/factor_correlations.h"
#include "solutions/loadings_view.h"

namespace tandelo::solutions {

// The orthogonal solution that an oblique one (pattern P, factor correlations Phi) stands
// for: P · L, with L the lower triangular Cholesky factor of Phi (L · Lᵀ = Phi). It implies
// the same correlations among the variables. Throws SolutionError when Phi does not fit the
// pattern's factors or is not positive definite.
std::vector<double> OrthogonalEquivalent(LoadingsView pattern, const FactorCorrelations& phi);

}  // namespace tandelo::solutions
