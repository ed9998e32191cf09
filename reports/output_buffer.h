// Standard output written in large blocks, for reports of hundreds of thousands of rows.
#pragma once

#include <cstdio>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

namespace tandelo::reports {

// Standard output or a file could not be written: a full disk, a closed pipe, a device error.
class WriteError : public std::runtime_error {
 public:
  // `target` names what was written in the message: "standard output", a file name.
  WriteError(int error, const std::string& target);
  // The reader went away (`| head`): nothing to tell anyone.
  bool ReaderGone() const;

 private:
  int error_;
};

class OutputBuffer {
 public:
  // `name` stands for the file in the message of a failed write.
  explicit OutputBuffer(std::FILE* file, std::string name = "standard output") : file_(file), name_(std::move(name)) {
    text_.reserve(kBlockSize + kBlockSize / 4);
  }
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

  // Writes what is left. Throws WriteError (here or from any write above) when the
  // output could not be written.
  void Finish();

 private:
  static constexpr std::size_t kBlockSize = 1 << 18;

  void WriteOut();

  std::FILE* file_;
  std::string name_;
  std::string text_;
};

}  // namespace tandelo::reports
