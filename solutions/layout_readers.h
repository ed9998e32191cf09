// One reader per layout: each finds the header, the names and the cells of a text laid out
// its way and hands them on as a LoadingTable.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "solutions/delimited_text.h"
#include "solutions/loading_table.h"

namespace tandelo::solutions {

// A cell of a delimited row as the table hands it on.
inline TableCell ToTableCell(const Cell& cell) { return {cell.text, cell.place}; }

// Comma, semicolon or tab separated, the header row first.
LoadingTable ReadDelimitedTable(std::string_view text, const std::string& source);

// A tab-separated table under a title, as SPSS's output viewer, jamovi and JASP copy it.
// Nothing when the text does not look like one; `forced` reads it as one all the same and
// throws when it cannot.
std::optional<LoadingTable> ReadTitledTable(std::string_view text, const std::string& source, bool forced);

// R's or psych's printout: blank-padded columns below "Loadings:" or "Standardized
// loadings (pattern matrix)". Nothing when the text holds neither line; `forced` names the
// one layout to look for and throws when its line is missing.
std::optional<LoadingTable> ReadPrintedTable(std::string_view text, const std::string& source,
                                             std::optional<MatrixLayout> forced);

}  // namespace tandelo::solutions
