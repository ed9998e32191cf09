// One comparison run off the window's thread: progress for a bar, Cancel, and the outcome
// handed back to the window's thread.
#pragma once

#include <QObject>
#include <QString>
#include <memory>
#include <optional>
#include <vector>

#include "solutions/comparison.h"
#include "solutions/two_solution_comparison.h"
#include "solutions/rotated_comparison.h"
#include "ui/shared/background_run.h"

namespace tandelo::ui {

// A comparison as made: of the solutions as read, or after B was rotated toward A, with the
// factor correlations of oblique solutions.
struct ComparisonOutcome {
  solutions::TwoSolutionComparison made;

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
};

// The outcome of a run, or why it failed.
struct RunResult {
  std::shared_ptr<const ComparisonOutcome> outcome;
  QString problem;
};

// Does the work itself, on the calling thread, and throws what the comparison throws
// (BackgroundRun makes it the result's problem); `progress` as in the solutions library.
RunResult RunComparison(ComparisonJob job, const solutions::ProgressCallback& progress);

class ComparisonRun : public QObject {
  Q_OBJECT
 public:
  explicit ComparisonRun(QObject* parent = nullptr);
  // Cancels what still runs and waits for it to stop.
  ~ComparisonRun() override;

  void Start(ComparisonJob job);
  // The run stops at its next progress report; `cancelled` is emitted at once and nothing
  // more is heard of it.
  void Cancel();
  bool Running() const { return run_.Running(); }

 signals:
  void progressed(int permille, const QString& stage);
  void finished(std::shared_ptr<const tandelo::ui::ComparisonOutcome> outcome);
  void failed(const QString& problem);
  void cancelled();

 private:
  BackgroundRun<RunResult> run_;
};

}  // namespace tandelo::ui
