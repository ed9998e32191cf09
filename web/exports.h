// The files the page saves of a comparison, each by its name: "text", "csv" and "json" (the
// report as `tandelo-calc compare --format` writes it), "rotated" (rotated B as --rotated-out
// writes it) and "svg" (the rc matrix as a picture).
#pragma once

#include <string>
#include <string_view>

#include "solutions/two_solution_comparison.h"

namespace tandelo::web {

// The bytes of the export named `name`; empty for a name no export has, and for "rotated"
// when B was not rotated.
std::string ExportBytes(std::string_view name, const solutions::TwoSolutionComparison& comparison);

}  // namespace tandelo::web
