// Standard output written in large blocks, for reports of hundreds of thousands of rows.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace tandelo::cli {

class OutputBuffer {
 public:
  explicit OutputBuffer(std::FILE* file) : file_(file) { text_.reserve(kBlockSize + kBlockSize / 4); }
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

  // Writes what is left; throws UsageError when the output could not be written.
  void Finish();

 private:
  static constexpr std::size_t kBlockSize = 1 << 20;

  void WriteOut();

  std::FILE* file_;
  std::string text_;
};

}  // namespace tandelo::cli
