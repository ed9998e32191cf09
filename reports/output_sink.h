// Where a report's text goes, a block at a time: a file, standard output, memory. The
// report writers know only this, so any front end can take their text where it needs it.
#pragma once

#include <string>
#include <string_view>

namespace tandelo::reports {

class OutputSink {
 public:
  virtual ~OutputSink() = default;
  // Takes the whole block, or throws: a block that cannot be written ends the report.
  virtual void Write(std::string_view block) = 0;
};

// The report kept in memory, for a front end that saves it as a whole and for tests.
class StringSink final : public OutputSink {
 public:
  void Write(std::string_view block) override { text_.append(block); }
  const std::string& Text() const { return text_; }

 private:
  std::string text_;
};

}  // namespace tandelo::reports
