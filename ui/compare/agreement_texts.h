// The agreement of A and rotated B in words and figures, as the window and its printed
// report show them (the presentation layer's texts as Qt strings).
#pragma once

#include <QString>
#include <optional>

#include "solutions/two_solution_comparison.h"
#include "solutions/rotated_comparison.h"

namespace tandelo::ui {

// A congruence with its sign ("+ .9952"), or "undefined" where a row or solution is all zeros.
QString CongruenceOrUndefined(const std::optional<double>& rc);

// The whole-solution congruence and the RMSR.
QString WholeCongruenceText(const solutions::RotatedComparison& rotated);
QString RootMeanSquareText(const solutions::RotatedComparison& rotated);
// How many rotated loadings lie beyond -1 to 1 and what that means; empty when none does.
QString BeyondOneText(const solutions::RotatedComparison& rotated);

// How the oblique rotation ended, in one sentence.
QString ConvergenceText(const solutions::TargetConvergence& convergence);

}  // namespace tandelo::ui
