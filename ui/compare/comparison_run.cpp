#include "ui/compare/comparison_run.h"

#include <span>

#include "factoring/bootstrap.h"
#include "reports/bootstrap_reports.h"

namespace tandelo::ui {
namespace {

constexpr int kPermille = kRunPermille;
// With a chance baseline the pairs take a small part of the bar, the random orders the rest.
constexpr int kPairsShareWithBaseline = 100;

// After a rotation the chance test after rotation takes the second half of the orders' room.
constexpr int kTestStart = (kPairsShareWithBaseline + kPermille) / 2;

// With a bootstrap the comparison takes the bar's first tenth, the replicates the rest.
constexpr int kComparisonShareWithBootstrap = kPermille / 10;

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

int PermilleWithBootstrap(const solutions::Progress& progress, bool withBaseline, bool withTest) {
  if (progress.stage != solutions::Stage::Replicates) {
    return Permille(progress, withBaseline, withTest) * kComparisonShareWithBootstrap / kPermille;
  }
  const double share = progress.total == 0 ? 1.0 : static_cast<double>(progress.done) / static_cast<double>(progress.total);
  return kComparisonShareWithBootstrap + static_cast<int>(share * (kPermille - kComparisonShareWithBootstrap));
}

}  // namespace

RunResult RunComparison(ComparisonJob job, const solutions::ProgressCallback& progress) {
  auto outcome = std::make_shared<ComparisonOutcome>(ComparisonOutcome{solutions::CompareTwoSolutions(
      std::move(job.solutions), std::move(job.phiA), std::move(job.phiB), job.oblique, job.settings, progress)});
  if (job.bootstrap) {
    const BootstrapJob& bootstrap = *job.bootstrap;
    const std::vector<factoring::BootstrapSource> sources = SourcesOf(bootstrap.groups);
    // The rows drawn follow from the seed alone: a file that cannot be written fails the run
    // before the replicates take their time.
    if (!bootstrap.rowsFile.empty()) WriteRowsFile(bootstrap, reports::ResampledRowsCsv(sources, bootstrap.settings));
    outcome->bootstrap = std::make_shared<const solutions::Bootstrap>(factoring::BootstrapComparison(
        std::span<const factoring::BootstrapSource, 2>(sources.data(), 2), bootstrap.groups.front().data->analysis,
        job.oblique, job.settings, bootstrap.settings, progress));
  }
  return {std::move(outcome), {}};
}

void StartComparison(ComparisonRun& run, ComparisonJob job) {
  const bool withBaseline = job.settings.permutations > 0;
  const bool withTest = withBaseline && job.oblique.rotation == solutions::RotationMethod::Procrustes;
  const bool withBootstrap = job.bootstrap.has_value();
  run.Start([job = std::move(job)](const solutions::ProgressCallback& progress) mutable {
               return RunComparison(std::move(job), progress);
             },
             [withBaseline, withTest, withBootstrap](const solutions::Progress& step) {
               return withBootstrap ? PermilleWithBootstrap(step, withBaseline, withTest)
                                    : Permille(step, withBaseline, withTest);
             },
             presentation::LongRun::Comparison);
}

}  // namespace tandelo::ui
