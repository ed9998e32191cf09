// Checks shared by the rotation, the agreement figures and the comparison after a rotation;
// each Check throws SolutionError.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "solutions/error.h"
#include "solutions/loadings_view.h"

namespace tandelo::solutions {

// "1 variable", "3 factors": a count with its noun, in the plural unless it is 1.
std::string CountOf(std::size_t count, std::string_view noun);

// The loadings fill variableCount × factorCount (at least one factor) and are all finite.
// role names the solution in messages, e.g. "the target solution".
void CheckWellFormed(LoadingsView solution, std::string_view role);
// The loadings fill variableCount × factorCount (at least one factor), whatever their values.
void CheckFilled(LoadingsView solution, std::string_view role);

// Throws kTooLarge unless computed is true: for results that overflowed on absurd loadings.
void CheckComputed(bool computed);

// Both solutions hold the same variables and factors.
void CheckSameShape(LoadingsView target, LoadingsView other);

// Which of two solutions a fault lies in.
enum class Side { Both, Target, Other };

struct RotationFault {
  SolutionFault kind;
  Side side = Side::Both;  // for kAllZero, the solution that is all zeros
};

// Why `other` cannot be rotated toward `target` (both well formed), or nothing when it can:
// their factor or variable counts differ, there are fewer variables than factors (no
// rotation is then determined), or one of them is all zeros (any rotation would do). Each
// caller words the fault for whoever called it.
std::optional<RotationFault> FindRotationFault(LoadingsView target, LoadingsView other);

// What a caller says of a solution of all zeros, the one to rotate toward and the one to rotate.
struct AllZeroWords {
  std::string target;
  std::string other;
};

// Throws SolutionError unless `other` can be rotated toward `target` (both well formed): the
// shapes as CheckSameShape tells them, too few variables as "the solutions have 2 variables
// and 3 factors: a rotation needs at least as many variables as factors", and a solution of
// all zeros in the caller's words.
void CheckRotatableToward(LoadingsView target, LoadingsView other, const AllZeroWords& allZero);

}  // namespace tandelo::solutions
