#include "cli/progress_line.h"

#include <unistd.h>

#include <cstdio>

namespace tandelo::cli {

namespace {

constexpr auto kQuietPeriod = std::chrono::seconds(1);
constexpr auto kRefreshPeriod = std::chrono::milliseconds(200);

}  // namespace

ProgressLine::ProgressLine(std::string label, std::uint64_t total)
    : label_(std::move(label)),
      total_(total),
      terminal_(isatty(STDERR_FILENO) == 1),
      start_(std::chrono::steady_clock::now()) {}

ProgressLine::~ProgressLine() {
  if (!shown_) return;
  // Wipe the line so that whatever follows on the terminal starts clean.
  std::fprintf(stderr, "\r\033[K");
  std::fflush(stderr);
}

void ProgressLine::Check() {
  sinceCheck_ = 0;
  if (!terminal_) return;
  const auto now = std::chrono::steady_clock::now();
  if (now - start_ < kQuietPeriod || (shown_ && now - lastShown_ < kRefreshPeriod)) return;
  lastShown_ = now;
  shown_ = true;
  const auto percent = total_ == 0 ? 100 : done_ * 100 / total_;
  // Whole numbers only: nothing here depends on the locale.
  std::fprintf(stderr, "\r%s: %llu of %llu (%llu%%)", label_.c_str(), static_cast<unsigned long long>(done_),
               static_cast<unsigned long long>(total_), static_cast<unsigned long long>(percent));
  std::fflush(stderr);
}

}  // namespace tandelo::cli
