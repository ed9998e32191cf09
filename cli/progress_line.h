// A progress line on standard error for a comparison that takes longer than a second, shown
// only when standard error is a terminal, and wiped when the comparison is done.
#pragma once

#include <chrono>

#include "solutions/progress.h"

namespace tandelo::cli {

class ProgressLine {
 public:
  ProgressLine();
  ~ProgressLine();
  ProgressLine(const ProgressLine&) = delete;
  ProgressLine& operator=(const ProgressLine&) = delete;

  // Shows the stage's progress now and then; the command line never cancels, so true.
  bool Show(const solutions::Progress& progress);

  // The callback a comparison reports to.
  solutions::ProgressCallback Callback() {
    return [this](const solutions::Progress& progress) { return Show(progress); };
  }

 private:
  bool terminal_;
  bool shown_ = false;
  std::chrono::steady_clock::time_point start_;
  std::chrono::steady_clock::time_point lastShown_;
};

}  // namespace tandelo::cli
