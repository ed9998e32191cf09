#include "cli/report_output.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "cli/file_handle.h"
#include "reports/comparison_reports.h"

namespace tandelo::cli {

std::string TableFormatsHelp(std::string_view holds) {
  return "  docx, odt, latex, html, markdown\n"
         "        a table for a paper, as APA style (7th edition) sets it: a Word document, an\n"
         "        OpenDocument text, a LaTeX document (booktabs, longtable), a web page or a\n"
         "        Markdown pipe table, numbered, with a title, rules above and below the header\n"
         "        and below the body only, no leading zero where a figure cannot exceed 1, p\n"
         "        below .001 as < .001, --decimals 2 (the default) or 3, and a note that names\n"
         "        the samples, the method, the rotation, the cut-off and the works behind the\n"
         "        indices; on a page turned sideways, in smaller type, where it is too wide.\n"
         "        It holds:\n" +
         std::string(holds);
}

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
