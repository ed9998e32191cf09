// Rows of cells from a comma-, semicolon- or tab-separated text, as spreadsheets, R's
// write.csv and statistics packages write them.
#pragma once

#include <deque>
#include <utility>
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

// The separator the first non-blank line uses most often outside quotes: tab, then
// semicolon, then comma on a tie; a tab when that line holds none (one column).
char DetectSeparator(std::string_view text);

// Walks a text one character at a time and keeps the line and column of the next one.
class TextCursor {
 public:
  explicit TextCursor(std::string_view text) : text_(text) {}

  bool AtEnd() const { return pos_ >= text_.size(); }
  std::size_t Position() const { return pos_; }
  std::string_view From(std::size_t start) const { return text_.substr(start, pos_ - start); }
  char Peek() const { return text_[pos_]; }
  TextPlace Place() const { return place_; }

  void Advance();
  // Past one line break (CR LF counts as one); false when none stands here.
  bool SkipLineBreak();

 private:
  std::string_view text_;
  std::size_t pos_ = 0;
  TextPlace place_{1, 1};
};

// The rows of a text that hold something, read one at a time. A UTF-8 byte-order mark is
// skipped; lines end with LF, CR LF or CR; rows whose cells are all empty are left out.
// Quoted cells follow RFC 4180: separators and line breaks inside quotes belong to the cell
// and a doubled quote stands for one. A cell views the text or, when quoted, its text
// without the quotes, which the reader keeps: both must outlive the rows read.
class RowReader {
 public:
  RowReader(std::string_view text, char separator, const std::string& source);
  RowReader(const RowReader&) = delete;
  RowReader& operator=(const RowReader&) = delete;

  // The next row into `row` (its room reused); false at the end of the text. Throws
  // InputError naming `source` for a quote that is never closed or text after a closing
  // quote.
  bool Next(Row& row);
  // The texts of the quoted cells read so far, which their cells view; they stay in place
  // when moved.
  std::deque<std::string> TakeUnquotedTexts() { return std::move(unquoted_); }

 private:
  Cell ReadCell();
  std::string_view ReadQuoted(TextPlace place, std::string& text);

  TextCursor cursor_;
  char separator_;
  const std::string& source_;
  std::deque<std::string> unquoted_;  // a deque keeps every text in place as it grows
};

}  // namespace tandelo::solutions
