#include "ui/groups/groups_run.h"

#include <QPromise>
#include <QtConcurrent/QtConcurrentRun>
#include <new>

#include "solutions/input_error.h"

namespace tandelo::ui {
namespace {

constexpr int kPermille = 1000;
// Shares of the bar: the consensus and the groups are quick, the row orders take the rest.
constexpr int kConsensusEnd = 50;
constexpr int kGroupsEndWithPermutations = 100;

int Share(const solutions::Progress& progress, int from, int to) {
  const double done =
      progress.total == 0 ? 1.0 : static_cast<double>(progress.done) / static_cast<double>(progress.total);
  return from + static_cast<int>(done * (to - from));
}

}  // namespace

int GroupsPermille(const solutions::Progress& progress, bool withPermutations) {
  const int groupsEnd = withPermutations ? kGroupsEndWithPermutations : kPermille;
  switch (progress.stage) {
    case solutions::Stage::Consensus: return Share(progress, 0, kConsensusEnd);
    case solutions::Stage::Groups: return Share(progress, kConsensusEnd, groupsEnd);
    case solutions::Stage::RotatedOrders: return Share(progress, groupsEnd, kPermille);
    case solutions::Stage::Pairs:
    case solutions::Stage::ChanceBaseline: break;
  }
  return 0;
}

QString GroupsStageText(solutions::Stage stage) {
  switch (stage) {
    case solutions::Stage::Consensus: return QStringLiteral("Finding the consensus of the groups\u2026");
    case solutions::Stage::Groups: return QStringLiteral("Rotating each group toward the target\u2026");
    case solutions::Stage::RotatedOrders: return QStringLiteral("Chance test: rotating random row orders\u2026");
    case solutions::Stage::Pairs:
    case solutions::Stage::ChanceBaseline: break;
  }
  return {};
}

GroupsRunResult RunGroupsComparison(GroupsJob job, const solutions::ProgressCallback& progress) {
  try {
    return {std::make_shared<const solutions::GroupComparison>(
                solutions::CompareGroups(std::move(job.groups), job.settings, progress)),
            {}};
  } catch (const solutions::Cancelled&) {
    return {};
  } catch (const std::bad_alloc&) {
    return {nullptr, QStringLiteral("There is not enough memory for this comparison.")};
  } catch (const solutions::InputError& error) {
    return {nullptr, QString::fromUtf8(error.what())};
  } catch (const std::exception& error) {
    return {nullptr, QString::fromUtf8(error.what())};
  }
}

GroupsRun::GroupsRun(QObject* parent) : QObject(parent) {}

GroupsRun::~GroupsRun() {
  abandoned_.push_back(future_);
  for (QFuture<GroupsRunResult>& future : abandoned_) {
    future.cancel();
    future.waitForFinished();
  }
}

void GroupsRun::Start(GroupsJob job) {
  std::erase_if(abandoned_, [](const QFuture<GroupsRunResult>& future) { return future.isFinished(); });
  if (watcher_) Cancel();
  auto* watcher = new QFutureWatcher<GroupsRunResult>(this);
  watcher_ = watcher;
  connect(watcher, &QFutureWatcherBase::progressValueChanged, watcher, [this, watcher](int permille) {
    if (watcher == watcher_) emit progressed(permille, watcher->progressText());
  });
  connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher] {
    if (watcher == watcher_) collect();
  });
  const bool withPermutations = job.settings.permutations > 0;
  future_ = QtConcurrent::run([job = std::move(job), withPermutations](QPromise<GroupsRunResult>& promise) mutable {
    promise.setProgressRange(0, kPermille);
    const solutions::ProgressCallback progress = [&promise, withPermutations](const solutions::Progress& step) {
      if (promise.isCanceled()) return false;
      promise.setProgressValueAndText(GroupsPermille(step, withPermutations), GroupsStageText(step.stage));
      return true;
    };
    promise.addResult(RunGroupsComparison(std::move(job), progress));
  });
  watcher->setFuture(future_);
}

void GroupsRun::Cancel() {
  if (!watcher_) return;
  future_.cancel();
  abandoned_.push_back(future_);
  watcher_->deleteLater();
  watcher_ = nullptr;
  emit cancelled();
}

void GroupsRun::collect() {
  watcher_->deleteLater();
  watcher_ = nullptr;
  const GroupsRunResult result = future_.resultCount() > 0 ? future_.result() : GroupsRunResult{};
  if (result.outcome) {
    emit finished(result.outcome);
  } else if (!result.problem.isEmpty()) {
    emit failed(result.problem);
  } else {
    emit cancelled();
  }
}

}  // namespace tandelo::ui
