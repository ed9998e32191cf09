// The files the page saves of a comparison, each by its name: "text", "csv" and "json" (the
// report as `tandelo-calc compare --format` writes it), the table for a paper by its format's
// key ("docx", "odt", "latex", "html", "markdown"), "rotated" (rotated B as --rotated-out
// writes it) and "svg" (the rc matrix as a picture).
#pragma once

#include <string>
#include <string_view>

#include "reports/paper_tables.h"
#include "solutions/two_solution_comparison.h"

namespace tandelo::web {

// The bytes of the export named `name`, a table in `style`; empty for a name no export has,
// and for "rotated" when B was not rotated.
std::string ExportBytes(std::string_view name, const solutions::TwoSolutionComparison& comparison,
                        const reports::TableStyle& style);

}  // namespace tandelo::web
