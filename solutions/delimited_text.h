// Rows of cells from a comma-, semicolon- or tab-separated text, as spreadsheets, R's
// write.csv and statistics packages write them.
#pragma once

#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "solutions/input_error.h"

namespace tandelo::solutions {

struct Cell {
  std::string_view text;  // unquoted; blanks around an unquoted cell removed
  TextPlace place;        // of the cell's first character (its opening quote when quoted)
};

struct Row {
  std::vector<Cell> cells;
  int line = 0;
};

// The rows of a text. A cell views the text it was read from or, when quoted, its text
// without the quotes, kept here; so the rows live no longer than that text and move, but
// do not copy.
struct Rows {
  Rows() = default;
  Rows(Rows&&) = default;
  Rows& operator=(Rows&&) = default;

  std::vector<Row> rows;
  std::deque<std::string> unquoted;  // a deque keeps every text in place as it grows
};

// The separator the first non-blank line uses most often outside quotes: tab, then
// semicolon, then comma on a tie; a tab when that line holds none (one column).
char DetectSeparator(std::string_view text);

// Every row that holds something, in order. A UTF-8 byte-order mark is skipped; lines end
// with LF, CR LF or CR; rows whose cells are all empty are left out. Quoted cells follow
// RFC 4180: separators and line breaks inside quotes belong to the cell and a doubled quote
// stands for one. Throws InputError naming `source` for a quote that is never closed or
// text after a closing quote.
Rows ReadRows(std::string_view text, char separator, const std::string& source);

}  // namespace tandelo::solutions
