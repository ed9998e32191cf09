#include "reports/output_buffer.h"

#include "engine/number_text.h"

namespace tandelo::reports {

void OutputBuffer::Number(double value) {
  ShortestRoom room;
  text_.append(ShortestText(value, room));
}

void OutputBuffer::WriteOut() {
  // A failed block means the rest can never arrive: the sink throws, and nothing more is
  // computed.
  if (!text_.empty()) sink_.Write(text_);
  text_.clear();
}

void OutputBuffer::Finish() { WriteOut(); }

}  // namespace tandelo::reports
