#include "ui/compare/comparison_run.h"

namespace tandelo::ui {
namespace {

constexpr int kPermille = kRunPermille;
// With a chance baseline the pairs take a small part of the bar, the random orders the rest.
constexpr int kPairsShareWithBaseline = 100;

// After a rotation the chance test after rotation takes the second half of the orders' room.
constexpr int kTestStart = (kPairsShareWithBaseline + kPermille) / 2;

int Permille(const solutions::Progress& progress, bool withBaseline, bool withTest) {
  const double share = progress.total == 0 ? 1.0 : static_cast<double>(progress.done) / static_cast<double>(progress.total);
  if (progress.stage == solutions::Stage::Pairs) {
    const int room = withBaseline ? kPairsShareWithBaseline : kPermille;
    return static_cast<int>(share * room);
  }
  // The oblique rotation's starts take the whole bar: the pairs after them take no time.
  if (progress.stage == solutions::Stage::RotationStarts) return static_cast<int>(share * kPermille);
  if (progress.stage == solutions::Stage::RotatedOrders) return kTestStart + static_cast<int>(share * (kPermille - kTestStart));
  const int end = withTest ? kTestStart : kPermille;
  return kPairsShareWithBaseline + static_cast<int>(share * (end - kPairsShareWithBaseline));
}

QString StageText(solutions::Stage stage) {
  if (stage == solutions::Stage::RotationStarts) return QStringLiteral("Oblique rotation: starts\u2026");
  if (stage == solutions::Stage::RotatedOrders) return QStringLiteral("Chance test after rotation: row orders\u2026");
  return stage == solutions::Stage::Pairs ? QStringLiteral("Comparing every pair of factors\u2026")
                                          : QStringLiteral("Chance baseline: random orders\u2026");
}

RunResult Finished(solutions::TwoSolutionComparison made) {
  return {std::make_shared<const ComparisonOutcome>(ComparisonOutcome{std::move(made)}), {}};
}

}  // namespace

RunResult RunComparison(ComparisonJob job, const solutions::ProgressCallback& progress) {
  return Finished(solutions::CompareTwoSolutions(std::move(job.solutions), std::move(job.phiA),
                                                     std::move(job.phiB), job.oblique, job.settings, progress));
}

void StartComparison(ComparisonRun& run, ComparisonJob job) {
  const bool withBaseline = job.settings.permutations > 0;
  const bool withTest = withBaseline && job.oblique.rotation == solutions::RotationMethod::Procrustes;
  run.Start([job = std::move(job)](const solutions::ProgressCallback& progress) mutable {
               return RunComparison(std::move(job), progress);
             },
             [withBaseline, withTest](const solutions::Progress& step) { return Permille(step, withBaseline, withTest); },
             StageText);
}

}  // namespace tandelo::ui
