// One comparison run off the window's thread: progress for a bar, Cancel, and the outcome
// handed back to the window's thread.
#pragma once

#include <QString>
#include <memory>
#include <optional>

#include "solutions/bootstrap_result.h"
#include "solutions/comparison.h"
#include "solutions/rotated_comparison.h"
#include "solutions/two_solution_comparison.h"
#include "ui/shared/background_run.h"
#include "ui/shared/bootstrap_job.h"

namespace tandelo::ui {

// A comparison as made: of the solutions as read, or after B was rotated toward A, with the
// factor correlations of oblique solutions.
struct ComparisonOutcome {
  solutions::TwoSolutionComparison made;
  // The bootstrap of the two groups factored from data, when one was asked (null: none).
  std::shared_ptr<const solutions::Bootstrap> bootstrap;

  // The comparison on screen; after rotation, B is rotated B.
  const solutions::Comparison& Compared() const { return made.Compared(); }
  // The rotation with the agreement of the two solutions, or null without rotation.
  const solutions::RotatedComparison* Rotated() const { return made.Rotated(); }
};

struct ComparisonJob {
  solutions::AlignedSolutions solutions;
  solutions::CompareSettings settings;
  // The rotation, if any (after one, factors pair by position), and the matrices compared.
  solutions::ComparisonMethod oblique;
  std::optional<solutions::FactorCorrelations> phiA;
  std::optional<solutions::FactorCorrelations> phiB;
  // After the comparison: A's group and B's drawn again, each toward the other.
  std::optional<BootstrapJob> bootstrap;
};

// The outcome of a run, or why it failed.
struct RunResult {
  std::shared_ptr<const ComparisonOutcome> outcome;
  QString problem;
};

// Does the work itself, on the calling thread, and throws what the comparison throws
// (BackgroundRun makes it the result's problem); `progress` as in the solutions library.
RunResult RunComparison(ComparisonJob job, const solutions::ProgressCallback& progress);

// A comparison run off the window's thread; the window hears its progress and outcome.
using ComparisonRun = BackgroundRun<RunResult>;

// Starts the job on `run`, cancelling what ran before.
void StartComparison(ComparisonRun& run, ComparisonJob job);

}  // namespace tandelo::ui
