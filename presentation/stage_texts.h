// The line under a long run's progress bar that says what the run is doing, for each stage the
// libraries report, as the windows and the page show it. UTF-8.
#pragma once

#include <string_view>

#include "solutions/progress.h"

namespace tandelo::presentation {

// What a run is: a comparison of solutions (of two, or of many groups with a target), or a
// factor analysis of data. It decides what a rotation's starts are told to rotate: B obliquely
// toward A in a comparison, the factors of each group in a factor analysis.
enum class LongRun { Comparison, Factoring };

// "Comparing every pair of factors…", "Chance baseline: random orders…", …; never empty.
std::string_view StageText(solutions::Stage stage, LongRun run);

// What a stage counts, for a line of counts such as the command line's "pairs: 3 of 10 (30%)":
// "pairs", "random orders", "bootstrap replicates", …; never empty. ASCII.
std::string_view StageCountNoun(solutions::Stage stage);

}  // namespace tandelo::presentation
