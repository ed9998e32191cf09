// A progress line on standard error for work that takes longer than a second, shown only
// when standard error is a terminal, and wiped when the work is done.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>

namespace tandelo::cli {

class ProgressLine {
 public:
  ProgressLine(std::string label, std::uint64_t total);
  ~ProgressLine();
  ProgressLine(const ProgressLine&) = delete;
  ProgressLine& operator=(const ProgressLine&) = delete;

  void Advance(std::uint64_t steps = 1) {
    done_ += steps;
    sinceCheck_ += steps;
    if (sinceCheck_ >= kStepsBetweenChecks) Check();
  }

 private:
  // Reading the clock on every step would cost more than a step.
  static constexpr std::uint64_t kStepsBetweenChecks = 2048;

  void Check();

  std::string label_;
  std::uint64_t total_;
  std::uint64_t done_ = 0;
  std::uint64_t sinceCheck_ = 0;
  bool terminal_;
  bool shown_ = false;
  std::chrono::steady_clock::time_point start_;
  std::chrono::steady_clock::time_point lastShown_;
};

}  // namespace tandelo::cli
