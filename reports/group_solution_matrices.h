// A group's factor solution in the layout compare and groups read back: its pattern with a
// row per variable, and its factor correlations as a square matrix of the same layout. The
// command line writes them as files, the page hands them to its Compare Solutions panes.
#pragma once

#include "factoring/group_factoring.h"
#include "solutions/factor_correlations.h"
#include "solutions/loading_matrix.h"

namespace tandelo::reports {

// The rotated pattern, each row named by its variable.
solutions::LoadingMatrix NamedPattern(const factoring::GroupSolution& group);

// Factor correlations with each row named by its factor, as compare reads them with --phi1.
solutions::LoadingMatrix PhiAsMatrix(const solutions::FactorCorrelations& phi);

}  // namespace tandelo::reports
