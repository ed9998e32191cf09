// What the commands share in writing their reports and reading their requests.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "cli/descriptor_sink.h"
#include "cli/usage_error.h"
#include "reports/output_buffer.h"
#include "reports/table_reports.h"
#include "requests/choices.h"
#include "requests/field_readers.h"
#include "solutions/loading_matrix.h"

namespace tandelo::cli {

// The request read from the options, or UsageError with the message of its first fault.
template <typename Request>
Request RequestOrUsageError(std::variant<Request, requests::RequestFault> read) {
  if (const auto* fault = std::get_if<requests::RequestFault>(&read)) throw UsageError(fault->message);
  return std::get<Request>(std::move(read));
}

// The lines of a command's help (Output) on the table formats, after `holds`, the lines that say
// what the command's table holds.
std::string TableFormatsHelp(std::string_view holds);

// The table for a paper a format stands for, or none for the text, CSV and JSON reports.
std::optional<reports::TableFormat> TableFormatOf(requests::ReportFormat format);

// The report in the format asked for, on standard output; any report with the three writers,
// and the table for a paper of those that have one (the compare, groups and efa reports);
// `more` is what the writers take after the output, if anything (a bootstrap).
template <typename Report, typename... More>
void WriteReportAs(requests::ReportFormat format, const Report& report, const reports::TableStyle& style = {},
                   const More&... more) {
  DescriptorSink standardOutput = StandardOutput();
  reports::OutputBuffer out(standardOutput);
  if constexpr (requires { reports::WriteTableReport(report, reports::TableFormat::Html, style, out, more...); }) {
    if (const std::optional<reports::TableFormat> table = TableFormatOf(format)) {
      reports::WriteTableReport(report, *table, style, out, more...);
      out.Finish();
      return;
    }
  }
  if (format == requests::ReportFormat::Csv) {
    WriteCsvReport(report, out, more...);
  } else if (format == requests::ReportFormat::Json) {
    WriteJsonReport(report, out, more...);
  } else {
    WriteTextReport(report, out, more...);
  }
  out.Finish();
}

// What `write` writes, into the file at `path`; `option` names the option that gave the path
// in messages. Throws UsageError when it cannot be written.
void WriteOutputFile(const std::string& path, const std::string& option,
                     const std::function<void(reports::OutputBuffer& out)>& write);

// A loading matrix as CSV in the layout compare reads, into the file at `path`, as above.
void WriteLoadingMatrixFile(const std::string& path, const solutions::LoadingMatrix& matrix,
                            const std::string& option);

// A text (a picture's SVG) into the file at `path`, as WriteLoadingMatrixFile writes.
void WriteTextFile(const std::string& path, std::string_view text, const std::string& option);

// Refuses a path for a file the command writes beside its report (`option` names it) that
// would take the report's place on standard output or overwrite one of the inputs.
void CheckOutputPath(const std::string& path, const std::string& option, const std::vector<std::string>& inputs);

}  // namespace tandelo::cli
