// How a rotation from several starts is told: how many starts reached the lowest criterion,
// where the best of the others ended and how many stopped unconverged, so that a reader sees
// whether the solution is the only one the starts found. UTF-8.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "solutions/two_solution_comparison.h"

namespace tandelo::presentation {

// solutions::kSameCriterion as the texts write it.
inline constexpr std::string_view kSameCriterionText = "1e-9";

struct StartsTold {
  std::size_t starts = 0;
  std::string whence;  // where they began: "B in A's factor order and 30 random, seed 1"
  std::size_t reachingBest = 0;
  std::optional<double> nextBest;
  std::size_t notConverged = 0;
  std::size_t maxIterations = 0;
};

// "All 32 starts (…) reached the lowest criterion." or "17 of 32 starts (…) reached the
// lowest criterion (within 1e-9); the best of the others ended at 0.376080, a local optimum.",
// with "3 starts did not converge within 10000 iterations." after either when some did not.
std::string StartsSentence(const StartsTold& told);

// Where the oblique rotation toward A started: "B in A's factor order, B's factors as read
// and 30 random, seed 1".
std::string TargetStartsWhence(const solutions::TargetConvergence& convergence);

// StartsSentence of the oblique rotation toward A.
std::string TargetStartsLine(const solutions::TargetConvergence& convergence);

}  // namespace tandelo::presentation
