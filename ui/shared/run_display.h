// How a comparison window follows its run: the bar and the stage line show the progress;
// at the end the window leaves its running state and shows the outcome, why the run failed,
// or that it was cancelled.
#pragma once

#include <QLabel>
#include <QProgressBar>
#include <QString>
#include <functional>
#include <utility>

#include "ui/shared/background_run.h"

namespace tandelo::ui {

struct RunDisplay {
  QProgressBar* progress = nullptr;
  QLabel* stage = nullptr;
  std::function<void(bool running)> setRunning;
  std::function<void(const QString& problem)> showProblem;
  QString failedPrefix;   // before the run's problem: "The comparison failed: "
  QString cancelledText;  // shown as the problem once the run was cancelled
};

// The run's listeners for `display`; `show` takes a finished run's result.
template <class Result>
typename BackgroundRun<Result>::Listeners ListenersFor(RunDisplay display, std::function<void(const Result&)> show) {
  return {
      .progressed =
          [display](int permille, const QString& stage) {
            display.progress->setValue(permille);
            display.stage->setText(stage);
          },
      .finished =
          [setRunning = display.setRunning, show = std::move(show)](const Result& result) {
            setRunning(false);
            show(result);
          },
      .failed =
          [display](const QString& problem) {
            display.setRunning(false);
            display.showProblem(display.failedPrefix + problem);
          },
      .cancelled =
          [display] {
            display.setRunning(false);
            display.showProblem(display.cancelledText);
          },
  };
}

}  // namespace tandelo::ui
