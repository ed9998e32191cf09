// Standard output or a file written through its file descriptor, for tandelo-calc's output.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

#include "reports/output_sink.h"

namespace tandelo::cli {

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

class DescriptorSink final : public reports::OutputSink {
 public:
  // Writes to a descriptor the caller keeps open; `name` stands for it in the message of a
  // failed write.
  DescriptorSink(int descriptor, std::string name) : descriptor_(descriptor), name_(std::move(name)) {}

  // Writes the whole block, however many calls it takes. Throws WriteError when it cannot.
  void Write(std::string_view block) override;

 private:
  int descriptor_;
  std::string name_;
};

// Standard output, where the reports and the single-pair results go.
DescriptorSink StandardOutput();

}  // namespace tandelo::cli
