#include "cli/progress_line.h"

#include <unistd.h>

#include <cstdio>
#include <string>

#include "presentation/stage_texts.h"

namespace tandelo::cli {

namespace {

constexpr auto kQuietPeriod = std::chrono::seconds(1);
constexpr auto kRefreshPeriod = std::chrono::milliseconds(200);

}  // namespace

ProgressLine::ProgressLine()
    : terminal_(isatty(STDERR_FILENO) == 1), start_(std::chrono::steady_clock::now()) {}

ProgressLine::~ProgressLine() {
  if (!shown_) return;
  // Wipe the line so that whatever follows on the terminal starts clean.
  std::fprintf(stderr, "\r\033[K");
  std::fflush(stderr);
}

bool ProgressLine::Show(const solutions::Progress& progress) {
  if (!terminal_) return true;
  const auto now = std::chrono::steady_clock::now();
  if (now - start_ < kQuietPeriod || (shown_ && now - lastShown_ < kRefreshPeriod)) return true;
  lastShown_ = now;
  shown_ = true;
  const auto percent = progress.total == 0 ? 100 : progress.done * 100 / progress.total;
  // Whole numbers only: nothing here depends on the locale.
  const std::string noun(presentation::StageCountNoun(progress.stage));
  std::fprintf(stderr, "\r\033[K%s: %llu of %llu (%llu%%)", noun.c_str(),
               static_cast<unsigned long long>(progress.done), static_cast<unsigned long long>(progress.total),
               static_cast<unsigned long long>(percent));
  std::fflush(stderr);
  return true;
}

}  // namespace tandelo::cli
