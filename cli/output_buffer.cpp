#include "cli/output_buffer.h"

#include <cerrno>
#include <cstring>

#include "cli/usage_error.h"

namespace tandelo::cli {

void OutputBuffer::WriteOut() {
  if (!text_.empty()) std::fwrite(text_.data(), 1, text_.size(), file_);
  text_.clear();
}

void OutputBuffer::Finish() {
  WriteOut();
  if (std::fflush(file_) != 0 || std::ferror(file_)) {
    throw UsageError(std::string("cannot write standard output: ") + std::strerror(errno));
  }
}

}  // namespace tandelo::cli
