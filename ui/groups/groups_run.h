// One comparison of many groups run off the window's thread: progress for a bar, Cancel, and
// the outcome handed back to the window's thread.
#pragma once

#include <QString>
#include <memory>
#include <optional>
#include <vector>

#include "solutions/bootstrap_result.h"
#include "solutions/group_comparison.h"
#include "ui/shared/background_run.h"
#include "ui/shared/bootstrap_job.h"

namespace tandelo::ui {

struct GroupsJob {
  std::vector<solutions::GroupInput> groups;
  solutions::GroupSettings settings;
  // After the comparison: every group drawn again toward the target.
  std::optional<BootstrapJob> bootstrap;
};

// The outcome of a run, or why it failed; neither when it was cancelled.
struct GroupsRunResult {
  std::shared_ptr<const solutions::GroupComparison> outcome;
  QString problem;
  std::shared_ptr<const solutions::Bootstrap> bootstrap;  // null: none asked
};

// Does the work itself, on the calling thread, and throws what the comparison throws
// (BackgroundRun makes it the result's problem); `progress` as in the solutions library.
GroupsRunResult RunGroupsComparison(GroupsJob job, const solutions::ProgressCallback& progress);

// The bar's permille for a report of the library.
int GroupsPermille(const solutions::Progress& progress, bool withPermutations);

// A comparison of groups run off the window's thread; the window hears its progress and outcome.
using GroupsRun = BackgroundRun<GroupsRunResult>;

// Starts the job on `run`, cancelling what ran before.
void StartGroupsComparison(GroupsRun& run, GroupsJob job);

}  // namespace tandelo::ui
