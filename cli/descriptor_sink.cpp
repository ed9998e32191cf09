/*
 * Writes blocks to a file descriptor until all bytes are out, and turns a failed write into a
 * WriteError that carries its errno.
 */
#include "cli/descriptor_sink.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace tandelo::cli {

WriteError::WriteError(int error, const std::string& target)
    : std::runtime_error("cannot write " + target + ": " + (error != 0 ? std::strerror(error) : "write error")),
      error_(error) {}

bool WriteError::ReaderGone() const { return error_ == EPIPE; }

void DescriptorSink::Write(std::string_view block) {
  // write may take only part: of 100 bytes with 60 accepted, the next turn sends the remaining 40.
  while (!block.empty()) {
    const ssize_t written = ::write(descriptor_, block.data(), block.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) throw WriteError(written < 0 ? errno : 0, name_);
    block.remove_prefix(static_cast<std::size_t>(written));
  }
}

DescriptorSink StandardOutput() { return DescriptorSink(STDOUT_FILENO, "standard output"); }

}  // namespace tandelo::cli
