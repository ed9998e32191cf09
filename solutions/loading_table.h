// The cells of a loading matrix as a layout reader found them, before any is read as a
// number: what every layout hands to the one builder of LoadingMatrix.
#pragma once

#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "solutions/input_error.h"
#include "solutions/loading_matrix.h"
#include "solutions/matrix_layout.h"

namespace tandelo::solutions {

struct TableCell {
  std::string_view text;  // blanks around it removed; empty for a blank cell
  TextPlace place;
};

struct TableRow {
  TableCell name;                // empty text when the table has no column of names
  std::vector<TableCell> values;  // one per header column
};

struct LoadingTable {
  MatrixLayout layout = MatrixLayout::kDelimited;
  std::vector<TableCell> header;  // the name of every value column, factors and others
  TextPlace headerEnd;            // where a fault of the header as a whole is shown
  bool hasNames = false;
  bool numbersAreNames = false;   // the layout shows plainly that "1 2 3" is a header
  bool commaIsDecimal = false;
  std::vector<TableRow> rows;
  std::vector<std::string> ignoredParts;
  std::deque<std::string> texts;  // cell texts that are not views of the input (unquoted)
};

// Reads the numbers of the table into a matrix: drops the columns that hold no loadings
// (communality, h2, u2, com, complexity, uniqueness), reads blank cells as 0 where the
// layout hides small loadings, and counts loadings beyond -1 to 1. Throws InputError naming
// `source` at the first fault.
LoadingMatrix BuildLoadingMatrix(const LoadingTable& table, const std::string& source);

}  // namespace tandelo::solutions
