// A report writer's output as a string. The writers take an OutputBuffer on a FILE*; in the
// module that is a stream in memory (open_memstream), kept behind this one function so that
// a writer that takes a string sink needs a change here only.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <stdexcept>
#include <string>

#include "reports/output_buffer.h"

namespace tandelo::web {

inline std::string ReportString(const std::function<void(reports::OutputBuffer&)>& write) {
  char* data = nullptr;
  std::size_t size = 0;
  std::FILE* stream = open_memstream(&data, &size);
  if (stream == nullptr) throw std::runtime_error("no memory for the report");
  try {
    reports::OutputBuffer out(stream, "the report");
    write(out);
    out.Finish();
  } catch (...) {
    std::fclose(stream);
    std::free(data);
    throw;
  }
  std::fclose(stream);
  std::string text(data, size);
  std::free(data);
  return text;
}

}  // namespace tandelo::web
