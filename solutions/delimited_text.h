// Rows of cells from a comma-, semicolon- or tab-separated text, as spreadsheets, R's
// write.csv and statistics packages write them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "solutions/input_error.h"

namespace tandelo::solutions {

struct Cell {
  std::string text;  // unquoted; blanks around an unquoted cell removed
  TextPlace place;   // of the cell's first character (its opening quote when quoted)
};

struct Row {
  std::vector<Cell> cells;
  int line = 0;
};

// The separator the first non-blank line uses most often outside quotes: tab, then
// semicolon, then comma on a tie; a tab when that line holds none (one column).
char DetectSeparator(std::string_view text);

// Every row that holds something, in order. A UTF-8 byte-order mark is skipped; lines end
// with LF, CR LF or CR; rows whose cells are all empty are left out. Quoted cells follow
// RFC 4180: separators and line breaks inside quotes belong to the cell and a doubled quote
// stands for one. Throws InputError naming `source` for a quote that is never closed or
// text after a closing quote.
std::vector<Row> ReadRows(std::string_view text, char separator, const std::string& source);

}  // namespace tandelo::solutions
