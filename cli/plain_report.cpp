#include "cli/plain_report.h"

#include <optional>
#include <string>
#include <string_view>

namespace tandelo::cli {

namespace {

constexpr std::string_view kUnchangedText = "unchanged";
// An empty new text empties the field (a p level beyond the table); shown so it reads as such.
constexpr std::string_view kEmptyText = "(empty)";
constexpr std::size_t kLabelWidth = 12;

std::string_view ShownText(const std::optional<std::string>& field) {
  if (!field) return kUnchangedText;
  if (field->empty()) return kEmptyText;
  return *field;
}

void WriteRow(std::ostream& out, std::string_view label, const std::optional<std::string>& field) {
  out << label << std::string(kLabelWidth - label.size(), ' ') << ShownText(field) << '\n';
}

void WriteColumn(std::ostream& out, std::string_view heading,
                 const std::optional<std::string>& field) {
  if (!field) {
    out << heading << ' ' << kUnchangedText << '\n';
    return;
  }
  // The read-back always ends with its own line break.
  out << heading << '\n' << *field;
}

}  // namespace

void WritePlainReport(std::ostream& out, const reports::CalculationOutcome& outcome, bool withReadBack) {
  const CalculationResult& result = outcome.result;
  WriteRow(out, "rc", result.rOutFld);
  WriteRow(out, "chi-square", result.ChiOutFld);
  WriteRow(out, "p <=", result.pOutFld);
  WriteRow(out, "s", result.sOutFld);
  if (!withReadBack) return;
  out << '\n';
  WriteColumn(out, "Factor 1 column:", result.InputFld1);
  WriteColumn(out, "Factor 2 column:", result.InputFld2);
}

}  // namespace tandelo::cli
