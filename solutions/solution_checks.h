// Checks shared by the rotation and the agreement figures; each throws SolutionError.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "solutions/loadings_view.h"

namespace tandelo::solutions {

// "1 variable", "3 factors": a count with its noun, in the plural unless it is 1.
std::string CountOf(std::size_t count, std::string_view noun);

// The loadings fill variableCount × factorCount (at least one factor) and are all finite.
// role names the solution in messages, e.g. "the target solution".
void CheckWellFormed(LoadingsView solution, std::string_view role);
// The loadings fill variableCount × factorCount (at least one factor), whatever their values.
void CheckFilled(LoadingsView solution, std::string_view role);

// At least as many variables as factors, without which a rotation is not determined.
void CheckEnoughVariables(LoadingsView solution);

// Throws kTooLarge unless computed is true: for results that overflowed on absurd loadings.
void CheckComputed(bool computed);

// Both solutions hold the same variables and factors.
void CheckSameShape(LoadingsView target, LoadingsView other);

}  // namespace tandelo::solutions
