// The module's functions for raw data (see module.cpp for how texts come and go): a data
// file's bytes factored, or analysed in parallel, by one request; then each report of the
// last of them by its format, which the page asks for at once, within the same call of its
// worker.
#include <emscripten/emscripten.h>

#include <cstddef>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "web/data_analyses_page.h"
#include "web/module_texts.h"

namespace {

std::map<std::string, std::string, std::less<>> lastReports;

const char* Answered(tandelo::web::DataAnswer answer) {
  lastReports = std::move(answer.reports);
  return tandelo::web::Answer(std::move(answer.view));
}

std::span<const unsigned char> Bytes(const unsigned char* data, std::size_t size) {
  return size == 0 ? std::span<const unsigned char>() : std::span<const unsigned char>(data, size);
}

}  // namespace

extern "C" {

// Factors a data file (its bytes) by the request {"source": file name, "settings": {key:
// text}}, the keys those of the efa rows. Gives {"ok": true, "groups": [{"label", "source" (the
// file and the group, as the reports name it), "cases",
// "variables", "factors", "loadings" (CSV as compare reads it), "phi" (CSV; empty for an
// orthogonal solution)}]}, or {"ok": false, "problem"} and, for a setting, its "field".
EMSCRIPTEN_KEEPALIVE const char* tandelo_factor_data(const unsigned char* data, std::size_t dataSize,
                                                     const char* request, std::size_t requestSize) {
  return Answered(tandelo::web::FactorDataFile(Bytes(data, dataSize), std::string_view(request, requestSize)));
}

// The parallel analysis of a data file by a request as above, the keys those of the parallel
// rows. Gives {"ok": true, "mostSuggested", "groups": [{"label", "cases", "suggested",
// "screeLight", "screeDark" (SVG documents)}]}, or the fault as above.
EMSCRIPTEN_KEEPALIVE const char* tandelo_parallel_data(const unsigned char* data, std::size_t dataSize,
                                                       const char* request, std::size_t requestSize) {
  return Answered(
      tandelo::web::AnalyseDataFileInParallel(Bytes(data, dataSize), std::string_view(request, requestSize)));
}

// The last analysis' report as "text", "csv" or "json": exactly what tandelo-calc efa or
// parallel writes with --format; empty after a fault and for another name.
EMSCRIPTEN_KEEPALIVE const char* tandelo_data_report(const char* format, std::size_t formatSize) {
  const auto report = lastReports.find(std::string_view(format, formatSize));
  return tandelo::web::Answer(report == lastReports.end() ? std::string() : report->second);
}

}  // extern "C"
