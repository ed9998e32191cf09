// The lists of choices the requests take: rotations, matrices compared, layouts of a loading
// matrix, report formats and the criteria a solution is rotated by. A new entry is one more row here; every front end shows it.
#pragma once

#include <optional>
#include <span>

#include "requests/option_table.h"
#include "solutions/matrix_layout.h"
#include "solutions/solution_rotation.h"
#include "solutions/two_solution_comparison.h"

namespace tandelo::requests {

// The reports for reading and for scripts, then the tables for a paper (Office Open XML,
// OpenDocument text, LaTeX, an HTML page, a Markdown pipe table).
enum class ReportFormat { Text, Csv, Json, Docx, Odt, Latex, Html, Markdown };

std::span<const Choice<solutions::RotationMethod>> Rotations();
std::span<const Choice<solutions::ComparedMatrix>> Matrices();
// "auto" (no value: recognised from the text) first, then every layout the reader knows.
std::span<const Choice<std::optional<solutions::MatrixLayout>>> Layouts();
// Every format, the three reports first; the reports alone, for the commands without a table.
std::span<const Choice<ReportFormat>> ReportFormats();
std::span<const Choice<ReportFormat>> PlainReportFormats();
bool IsTableFormat(ReportFormat format);
// The decimals a table's figures take: 2 or 3.
std::span<const Choice<int>> TableDecimals();
std::span<const Choice<solutions::NamedCriterion>> Criteria();

// The key of a value in its list ("procrustes"), for a front end that shows a request again.
template <typename E>
std::string_view KeyOf(std::span<const Choice<E>> choices, const E& value) {
  for (const Choice<E>& choice : choices) {
    if (choice.value == value) return choice.text.key;
  }
  return choices.front().text.key;
}

}  // namespace tandelo::requests
