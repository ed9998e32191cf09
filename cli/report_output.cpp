#include "cli/report_output.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "cli/column_file.h"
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

namespace {

// Opens the file at `path` for what `write` writes into it.
template <typename Write>
void WriteFile(const std::string& path, const std::string& option, Write write) {
  errno = 0;
  const FileHandle file(std::fopen(path.c_str(), "wb"));
  if (!file) {
    throw UsageError(option + ": cannot write '" + path + "': " + (errno != 0 ? std::strerror(errno) : "open failed"));
  }
  DescriptorSink sink(fileno(file.get()), "'" + path + "'");  // written past the stream's buffer
  reports::OutputBuffer out(sink);
  write(out);
  out.Finish();
}

}  // namespace

void WriteOutputFile(const std::string& path, const std::string& option,
                     const std::function<void(reports::OutputBuffer& out)>& write) {
  WriteFile(path, option, write);
}

void WriteLoadingMatrixFile(const std::string& path, const solutions::LoadingMatrix& matrix,
                            const std::string& option) {
  WriteFile(path, option, [&](reports::OutputBuffer& out) { reports::WriteLoadingMatrixCsv(matrix, out); });
}

void WriteTextFile(const std::string& path, std::string_view text, const std::string& option) {
  WriteFile(path, option, [&](reports::OutputBuffer& out) { out << text; });
}

void CheckOutputPath(const std::string& path, const std::string& option, const std::vector<std::string>& inputs) {
  if (path == kStandardInput) throw UsageError(option + ": standard output holds the report; give a file name");
  std::error_code error;
  for (const std::string& input : inputs) {
    if (input != kStandardInput && std::filesystem::equivalent(path, input, error)) {
      throw UsageError(option + ": '" + path + "' is an input file; give another name");
    }
  }
}

}  // namespace tandelo::cli
