/*
 * Runs a comparison of groups, with a bootstrap if the job asks for one, and maps its progress to
 * a single bar. StartGroupsComparison gives the run two functions: the work, RunGroupsComparison,
 * and the conversion of a progress step to a bar position. The bar's division depends on whether
 * permutations and a bootstrap were requested.
 */
#include "ui/groups/groups_run.h"

#include "factoring/bootstrap.h"
#include "reports/bootstrap_reports.h"

namespace tandelo::ui {
namespace {

constexpr int kPermille = kRunPermille;
// Shares of the bar: the consensus and the groups are quick, the row orders take the rest.
constexpr int kConsensusEnd = 50;
constexpr int kGroupsEndWithPermutations = 100;
// With a bootstrap the comparison takes the bar's first tenth, the replicates the rest.
constexpr int kComparisonShareWithBootstrap = kPermille / 10;

// Maps a stage's progress to its stretch of the bar, rounding down: 3 of 4 between 50 and 100
// gives 50 + 37 = 87. A total of 0 counts as done, which avoids a division by zero.
int Share(const solutions::Progress& progress, int from, int to) {
  const double done =
      progress.total == 0 ? 1.0 : static_cast<double>(progress.done) / static_cast<double>(progress.total);
  return from + static_cast<int>(done * (to - from));
}

}  // namespace

int GroupsPermille(const solutions::Progress& progress, bool withPermutations) {
  // Without permutations no row orders follow, so the groups stage runs to the end of the bar.
  const int groupsEnd = withPermutations ? kGroupsEndWithPermutations : kPermille;
  switch (progress.stage) {
    case solutions::Stage::Consensus: return Share(progress, 0, kConsensusEnd);
    case solutions::Stage::Groups: return Share(progress, kConsensusEnd, groupsEnd);
    case solutions::Stage::RotatedOrders: return Share(progress, groupsEnd, kPermille);
    case solutions::Stage::Replicates: return Share(progress, kComparisonShareWithBootstrap, kPermille);
    case solutions::Stage::Pairs:
    case solutions::Stage::ChanceBaseline:
    case solutions::Stage::RotationStarts:
    case solutions::Stage::Simulations: break;
  }
  return 0;
}

// Replicates are already placed after the first tenth by GroupsPermille, so they pass unchanged;
// other stages are squeezed into that tenth. Multiplying before dividing matters, as integer
// division first would give 0 for anything below kPermille.
int GroupsPermilleWithBootstrap(const solutions::Progress& progress, bool withPermutations) {
  const int permille = GroupsPermille(progress, withPermutations);
  return progress.stage == solutions::Stage::Replicates ? permille
                                                        : permille * kComparisonShareWithBootstrap / kPermille;
}

GroupsRunResult RunGroupsComparison(GroupsJob job, const solutions::ProgressCallback& progress) {
  // This moves job.groups away, so the bootstrap below works from its own bootstrap.groups.
  GroupsRunResult result{std::make_shared<const solutions::GroupComparison>(
                             solutions::CompareGroups(std::move(job.groups), job.settings, progress)),
                         {}};
  if (job.bootstrap) {
    const BootstrapJob& bootstrap = *job.bootstrap;
    const std::vector<factoring::BootstrapSource> sources = SourcesOf(bootstrap.groups);
    // Written first, as the rows follow from the seed alone: a bad file fails the run at once.
    if (!bootstrap.rowsFile.empty()) WriteRowsFile(bootstrap, reports::ResampledRowsCsv(sources, bootstrap.settings));
    // The first group's analysis is used for the whole bootstrap, so bootstrap.groups must not be
    // empty.
    result.bootstrap = std::make_shared<const solutions::Bootstrap>(factoring::BootstrapGroups(
        sources, *result.outcome, bootstrap.groups.front().data->analysis, bootstrap.settings, progress));
  }
  return result;
}

void StartGroupsComparison(GroupsRun& run, GroupsJob job) {
  // Both flags are read before the job is moved into the work function.
  const bool withPermutations = job.settings.permutations > 0;
  const bool withBootstrap = job.bootstrap.has_value();
  // The lambda is mutable because it moves the job out of its capture, so it can do its work just
  // once.
  run.Start([job = std::move(job)](const solutions::ProgressCallback& progress) mutable {
               return RunGroupsComparison(std::move(job), progress);
             },
             [withPermutations, withBootstrap](const solutions::Progress& step) {
               return withBootstrap ? GroupsPermilleWithBootstrap(step, withPermutations)
                                    : GroupsPermille(step, withPermutations);
             },
             presentation::LongRun::Comparison);
}

}  // namespace tandelo::ui
