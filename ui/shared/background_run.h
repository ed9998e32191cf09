// One comparison run off the window's thread on Qt's thread pool, as the comparison windows
// run theirs: its progress for a bar, a Cancel that never waits, and its outcome (or why it
// failed) handed back on the window's thread. A cancelled run stops at its next progress
// report, unheard of; the runs still stopping are waited for only when the owner goes.
#pragma once

#include <QFuture>
#include <QFutureWatcher>
#include <QObject>
#include <QPromise>
#include <QString>
#include <QtConcurrent/QtConcurrentRun>
#include <exception>
#include <functional>
#include <new>
#include <utility>
#include <vector>

#include "presentation/stage_texts.h"
#include "solutions/progress.h"
#include "ui/shared/qt_text.h"

namespace tandelo::ui {

// The bar runs from 0 to this.
inline constexpr int kRunPermille = 1000;

// `Result` holds `outcome` (a pointer, null when there is none) and `problem` (a QString).
// The work returns a Result with its outcome; what it throws becomes the problem (nothing for
// solutions::Cancelled).
template <class Result>
class BackgroundRun {
 public:
  // What the owner hears, on the window's thread.
  struct Listeners {
    std::function<void(int permille, const QString& stage)> progressed;
    std::function<void(const Result& result)> finished;  // with an outcome
    std::function<void(const QString& problem)> failed;
    std::function<void()> cancelled;  // at once on Cancel, or when the work gave nothing
  };

  // `owner` parents the watchers; it must outlive this object.
  BackgroundRun(QObject& owner, Listeners listeners) : owner_(owner), listeners_(std::move(listeners)) {}
  BackgroundRun(const BackgroundRun&) = delete;
  BackgroundRun& operator=(const BackgroundRun&) = delete;
  // Cancels what still runs and waits for it to stop.
  ~BackgroundRun() {
    abandoned_.push_back(future_);
    for (QFuture<Result>& future : abandoned_) {
      future.cancel();
      future.waitForFinished();
    }
  }

  // Runs work(progress) on a pool thread, cancelling the run before, if any; `progress` tells
  // the bar permille(step) and the stage's text for this kind of run, and stops the work once
  // cancelled.
  template <class Work, class Permille>
  void Start(Work work, Permille permille, presentation::LongRun run) {
    std::erase_if(abandoned_, [](const QFuture<Result>& future) { return future.isFinished(); });
    Cancel();
    auto* watcher = new QFutureWatcher<Result>(&owner_);
    watcher_ = watcher;
    QObject::connect(watcher, &QFutureWatcherBase::progressValueChanged, watcher, [this, watcher](int permille) {
      if (watcher == watcher_) listeners_.progressed(permille, watcher->progressText());
    });
    QObject::connect(watcher, &QFutureWatcherBase::finished, watcher, [this, watcher] {
      if (watcher == watcher_) Collect();
    });
    future_ = QtConcurrent::run(
        [work = std::move(work), permille = std::move(permille), run](QPromise<Result>& promise) mutable {
          promise.setProgressRange(0, kRunPermille);
          const solutions::ProgressCallback progress = [&](const solutions::Progress& step) {
            if (promise.isCanceled()) return false;
            promise.setProgressValueAndText(permille(step), Utf8(presentation::StageText(step.stage, run)));
            return true;
          };
          try {
            promise.addResult(work(progress));
          } catch (const solutions::Cancelled&) {
            promise.addResult(Result{});
          } catch (const std::bad_alloc&) {
            promise.addResult(Result{nullptr, QStringLiteral("There is not enough memory for this comparison.")});
          } catch (const std::exception& error) {
            promise.addResult(Result{nullptr, QString::fromUtf8(error.what())});
          }
        });
    watcher->setFuture(future_);
  }

  // Stops the run at its next progress report; `cancelled` is heard at once, when one ran.
  void Cancel() {
    if (!watcher_) return;
    future_.cancel();
    abandoned_.push_back(future_);
    watcher_->deleteLater();
    watcher_ = nullptr;
    listeners_.cancelled();
  }

  bool Running() const { return watcher_ != nullptr; }

 private:
  void Collect() {
    watcher_->deleteLater();
    watcher_ = nullptr;
    const Result result = future_.resultCount() > 0 ? future_.result() : Result{};
    if (result.outcome) {
      listeners_.finished(result);
    } else if (!result.problem.isEmpty()) {
      listeners_.failed(result.problem);
    } else {
      listeners_.cancelled();
    }
  }

  QObject& owner_;
  Listeners listeners_;
  QFuture<Result> future_;
  QFutureWatcher<Result>* watcher_ = nullptr;
  std::vector<QFuture<Result>> abandoned_;  // cancelled runs that may still be stopping
};

}  // namespace tandelo::ui
