// A data file factored, or its parallel analysis run, as the page asks (a DataPageRequest
// beside the file's bytes): what the page shows as JSON, and the report in each format,
// exactly what tandelo-calc efa and parallel write for the same file and options.
#pragma once

#include <map>
#include <span>
#include <string>
#include <string_view>

namespace tandelo::web {

struct DataAnswer {
  // {"ok": true, "groups": [...], "reportNames": the keys of `reports`} (see module_data.cpp),
  // or {"ok": false, "problem"} with the setting's key in "field" when a setting is at fault.
  std::string view;
  // "text", "csv", "json", and of a factor analysis its tables "docx", "odt", "latex", "html",
  // "markdown"; none after a fault.
  std::map<std::string, std::string, std::less<>> reports;
};

DataAnswer FactorDataFile(std::span<const unsigned char> bytes, std::string_view request);
DataAnswer AnalyseDataFileInParallel(std::span<const unsigned char> bytes, std::string_view request);

}  // namespace tandelo::web
