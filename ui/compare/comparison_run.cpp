#include "ui/compare/comparison_run.h"

#include <QPromise>
#include <QtConcurrent/QtConcurrentRun>
#include <new>

namespace tandelo::ui {
namespace {

constexpr int kPermille = 1000;
// With a chance baseline the pairs take a small part of the bar, the random orders the rest.
constexpr int kPairsShareWithBaseline = 100;

int Permille(const solutions::Progress& progress, bool withBaseline) {
  const double share = progress.total == 0 ? 1.0 : static_cast<double>(progress.done) / static_cast<double>(progress.total);
  if (progress.stage == solutions::Stage::Pairs) {
    const int room = withBaseline ? kPairsShareWithBaseline : kPermille;
    return static_cast<int>(share * room);
  }
  return kPairsShareWithBaseline + static_cast<int>(share * (kPermille - kPairsShareWithBaseline));
}

QString StageText(solutions::Stage stage) {
  return stage == solutions::Stage::Pairs ? QStringLiteral("Comparing every pair of factors\u2026")
                                          : QStringLiteral("Chance baseline: random orders\u2026");
}

RunResult Finished(solutions::ObliqueComparison made) {
  return {std::make_shared<const ComparisonOutcome>(ComparisonOutcome{std::move(made)}), {}};
}

}  // namespace

RunResult RunComparison(ComparisonJob job, const solutions::ProgressCallback& progress) {
  try {
    return Finished(solutions::CompareWithCorrelations(std::move(job.solutions), std::move(job.phiA),
                                                       std::move(job.phiB), job.oblique, job.settings, progress));
  } catch (const solutions::Cancelled&) {
    return {};
  } catch (const std::bad_alloc&) {
    return {nullptr, QStringLiteral("There is not enough memory for this comparison.")};
  } catch (const std::exception& error) {
    return {nullptr, QString::fromUtf8(error.what())};
  }
}

ComparisonRun::ComparisonRun(QObject* parent) : QObject(parent) {}

ComparisonRun::~ComparisonRun() {
  abandoned_.push_back(future_);
  for (QFuture<RunResult>& future : abandoned_) {
    future.cancel();
    future.waitForFinished();
  }
}

void ComparisonRun::Start(ComparisonJob job) {
  std::erase_if(abandoned_, [](const QFuture<RunResult>& future) { return future.isFinished(); });
  if (watcher_) Cancel();

  auto* watcher = new QFutureWatcher<RunResult>(this);
  watcher_ = watcher;
  running_ = true;
  connect(watcher, &QFutureWatcherBase::progressValueChanged, watcher,
          [this, watcher](int permille) {
            if (watcher == watcher_) emit progressed(permille, watcher->progressText());
          });
  connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher] {
    if (watcher == watcher_) collect();
  });

  const bool withBaseline = job.settings.permutations > 0;
  future_ = QtConcurrent::run(
      [job = std::move(job), withBaseline](QPromise<RunResult>& promise) mutable {
        promise.setProgressRange(0, kPermille);
        const solutions::ProgressCallback progress = [&promise, withBaseline](const solutions::Progress& step) {
          if (promise.isCanceled()) return false;
          promise.setProgressValueAndText(Permille(step, withBaseline), StageText(step.stage));
          return true;
        };
        promise.addResult(RunComparison(std::move(job), progress));
      });
  watcher->setFuture(future_);
}

void ComparisonRun::Cancel() {
  if (!watcher_) return;
  future_.cancel();
  abandoned_.push_back(future_);
  watcher_->deleteLater();
  watcher_ = nullptr;
  running_ = false;
  emit cancelled();
}

void ComparisonRun::collect() {
  watcher_->deleteLater();
  watcher_ = nullptr;
  running_ = false;
  const RunResult result = future_.resultCount() > 0 ? future_.result() : RunResult{};
  if (result.outcome) {
    emit finished(result.outcome);
  } else if (!result.problem.isEmpty()) {
    emit failed(result.problem);
  } else {
    emit cancelled();
  }
}

}  // namespace tandelo::ui
