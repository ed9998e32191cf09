#include "cli/report_output.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "cli/file_handle.h"
#include "reports/comparison_reports.h"

namespace tandelo::cli {

std::optional<reports::TableFormat> TableFormatOf(requests::ReportFormat format) {
  if (!requests::IsTableFormat(format)) return std::nullopt;
  return reports::TableFormatOfKey(requests::KeyOf(requests::ReportFormats(), format));
}

void WriteLoadingMatrixFile(const std::string& path, const solutions::LoadingMatrix& matrix,
                            const std::string& option) {
  errno = 0;
  const FileHandle file(std::fopen(path.c_str(), "wb"));
  if (!file) {
    throw UsageError(option + ": cannot write '" + path + "': " + (errno != 0 ? std::strerror(errno) : "open failed"));
  }
  DescriptorSink sink(fileno(file.get()), "'" + path + "'");  // written past the stream's buffer
  reports::OutputBuffer out(sink);
  reports::WriteLoadingMatrixCsv(matrix, out);
  out.Finish();
}

}  // namespace tandelo::cli
