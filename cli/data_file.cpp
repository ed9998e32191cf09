#include "cli/data_file.h"

#include <span>

#include "cli/column_file.h"
#include "data/data_files.h"

namespace tandelo::cli {

data::DataTable ReadDataTable(const std::string& path) {
  const std::string bytes = ReadColumnFile(path);
  const std::string source = path == kStandardInput ? "standard input" : path;
  const std::span<const unsigned char> view(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
  // Standard input has no extension to tell its format: it is read as delimited text.
  if (path == kStandardInput) return data::ReadDelimitedData(bytes, source);
  return data::ReadDataFile(view, source);
}

factoring::DataChoice ChoiceOf(const requests::DataAnalysisRequest& request) {
  return {.variables = request.variables, .groupBy = request.groupBy, .groups = request.groups};
}

}  // namespace tandelo::cli
