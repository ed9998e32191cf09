// Report text gathered into large blocks for a sink, for reports of hundreds of thousands of
// rows.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "reports/output_sink.h"

namespace tandelo::reports {

class OutputBuffer {
 public:
  explicit OutputBuffer(OutputSink& sink) : sink_(sink) { text_.reserve(kBlockSize + kBlockSize / 4); }
  OutputBuffer(const OutputBuffer&) = delete;
  OutputBuffer& operator=(const OutputBuffer&) = delete;

  OutputBuffer& operator<<(std::string_view text) {
    text_.append(text);
    if (text_.size() >= kBlockSize) WriteOut();
    return *this;
  }
  OutputBuffer& operator<<(char c) {
    text_.push_back(c);
    return *this;
  }

  // The shortest text that reads back to the same double; nothing when it is not finite.
  void Number(double value);

  // Hands what is left to the sink. Whatever the sink throws, here or from any write above,
  // ends the report.
  void Finish();

 private:
  static constexpr std::size_t kBlockSize = 1 << 18;

  void WriteOut();

  OutputSink& sink_;
  std::string text_;
};

}  // namespace tandelo::reports
