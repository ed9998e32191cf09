// A report writer's output as one string, for the page to save as a file.
#pragma once

#include <string>

#include "reports/output_buffer.h"
#include "reports/output_sink.h"

namespace tandelo::web {

// Runs `write` on a buffer whose blocks are kept in memory, and gives all it wrote.
template <typename Write>
std::string ReportString(Write write) {
  reports::StringSink report;
  reports::OutputBuffer out(report);
  write(out);
  out.Finish();
  return report.Text();
}

}  // namespace tandelo::web
