// One reader per layout: each finds the header, the names and the cells of a text laid out
// its way and hands them on as a LoadingTable.
#pragma once

#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "solutions/delimited_text.h"
#include "solutions/loading_table.h"

namespace tandelo::solutions {

// A cell of a delimited row as the table hands it on.
inline TableCell ToTableCell(const Cell& cell) { return {cell.text, cell.place}; }

// The rows of a comma, semicolon or tab separated text, the header row apart, whatever they
// hold. Throws InputError when the text holds no row at all.
struct DelimitedRows {
  Row header;
  std::vector<Row> rows;
  bool commaIsDecimal = false;      // the separator leaves the comma to decimals
  std::deque<std::string> texts;    // the unquoted texts of quoted cells, which cells view
};
DelimitedRows ReadDelimitedRows(std::string_view text, const std::string& source);

// Comma, semicolon or tab separated, the header row first.
LoadingTable ReadDelimitedTable(std::string_view text, const std::string& source);

// What a titled table holds: loadings, whose header row begins with an empty cell, or factor
// correlations, whose header row may name the rows' dimension in its first cell ("Factor").
enum class TitledContent { kLoadings, kCorrelations };

// A tab-separated table under a title, as SPSS's output viewer, jamovi and JASP copy it.
// Nothing when the text does not look like one; `forced` reads it as one all the same and
// throws when it cannot.
std::optional<LoadingTable> ReadTitledTable(std::string_view text, const std::string& source, bool forced,
                                            TitledContent content = TitledContent::kLoadings);

// R's or psych's printout: blank-padded columns below "Loadings:" or "Standardized
// loadings (pattern matrix)". Nothing when the text holds neither line; `forced` names the
// one layout to look for and throws when its line is missing.
std::optional<LoadingTable> ReadPrintedTable(std::string_view text, const std::string& source,
                                             std::optional<MatrixLayout> forced);

// Factor correlations as R and psych print them: the table below psych's "With factor (or
// component) correlations of" or factanal's "Factor Correlations:", or a whole text that is
// R's print of a matrix (no tab, a first line of names without commas or semicolons). Nothing
// when the text is none of these; throws for a printout of loadings without correlations
// and for a fault in the table.
std::optional<LoadingTable> ReadPrintedCorrelations(std::string_view text, const std::string& source);

}  // namespace tandelo::solutions
