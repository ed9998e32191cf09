#include "reports/output_buffer.h"

#include <cerrno>
#include <cmath>
#include <cstring>

#include "engine/number_chars.h"

namespace tandelo::reports {

WriteError::WriteError(int error, const std::string& target)
    : std::runtime_error("cannot write " + target + ": " +
                         (error != 0 ? std::strerror(error) : "write error")),
      error_(error) {}

bool WriteError::ReaderGone() const { return error_ == EPIPE; }

void OutputBuffer::Number(double value) {
  if (!std::isfinite(value)) return;
  char buffer[32];
  const auto end = WriteShortest(buffer, buffer + sizeof buffer, value).ptr;
  text_.append(buffer, end);
}

void OutputBuffer::WriteOut() {
  if (!text_.empty()) {
    errno = 0;
    // A short write means the rest can never arrive: stop at once rather than compute on.
    if (std::fwrite(text_.data(), 1, text_.size(), file_) != text_.size()) throw WriteError(errno, name_);
  }
  text_.clear();
}

void OutputBuffer::Finish() {
  WriteOut();
  errno = 0;
  if (std::fflush(file_) != 0 || std::ferror(file_)) throw WriteError(errno, name_);
}

}  // namespace tandelo::reports
