/*
 * Splits delimited text into rows of cells, each cell with the place where it starts.
 * DetectSeparator looks only at the first line with content; RowReader then moves one TextCursor
 * forward through the text, Next gathering cells up to a line break and ReadCell handing quoted
 * ones to ReadQuoted. ReadCell leaves the cursor at a separator, a line break or the end, and Next
 * relies on that.
 */
#include "solutions/delimited_text.h"

#include <algorithm>
#include <array>
#include <cstddef>

#include "solutions/utf8_text.h"

namespace tandelo::solutions {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

std::string_view WithoutByteOrderMark(std::string_view text) {
  return text.starts_with(kByteOrderMark) ? text.substr(kByteOrderMark.size()) : text;
}

bool IsLineBreak(char c) { return c == '\n' || c == '\r'; }

// In tab-separated text a tab is not a blank; trimming it would swallow empty cells.
bool IsBlankIn(char c, char separator) { return (c == ' ' || c == '\t') && c != separator; }

std::string_view WithoutTrailingBlanks(std::string_view text, char separator) {
  while (!text.empty() && IsBlankIn(text.back(), separator)) text.remove_suffix(1);
  return text;
}

}  // namespace

char DetectSeparator(std::string_view text) {
  text = WithoutByteOrderMark(text);
  // Candidates in the order that wins a tie.
  constexpr std::array<char, 3> kCandidates = {'\t', ';', ','};
  std::array<int, 3> counts{};
  bool quoted = false;
  bool lineHasContent = false;
  for (char c : text) {
    // A doubled quote flips this twice and so changes nothing.
    if (c == '"') quoted = !quoted;
    if (quoted) {
      lineHasContent = true;
      continue;
    }
    if (IsLineBreak(c)) {
      if (lineHasContent) break;
      continue;
    }
    if (c != ' ') lineHasContent = true;
    for (std::size_t i = 0; i < kCandidates.size(); ++i) counts[i] += c == kCandidates[i] ? 1 : 0;
  }
  // max_element returns the first of equal counts, so the order of kCandidates settles ties: a;b,c
  // has one of each and gives the semicolon.
  const auto most = std::max_element(counts.begin(), counts.end());
  if (*most == 0) return '\t';
  return kCandidates[static_cast<std::size_t>(most - counts.begin())];
}

void TextCursor::Advance() {
  const char c = text_[pos_++];
  if (c == '\r' && !AtEnd() && Peek() == '\n') return;  // CR LF: counted at the LF
  if (IsLineBreak(c)) {
    ++place_.line;
    place_.column = 1;
  } else if (StartsCharacter(c)) {
    ++place_.column;  // UTF-8 continuation bytes belong to the character before them
  }
}

bool TextCursor::SkipLineBreak() {
  if (AtEnd() || !IsLineBreak(Peek())) return false;
  if (Peek() == '\r') {
    Advance();
    if (!AtEnd() && Peek() == '\n') Advance();
  } else {
    Advance();
  }
  return true;
}

RowReader::RowReader(std::string_view text, char separator, const std::string& source)
    : cursor_(WithoutByteOrderMark(text)), separator_(separator), source_(source) {}

bool RowReader::Next(Row& row) {
  while (!cursor_.AtEnd()) {
    row.cells.clear();
    // Taken before the cells are read, since a quoted cell can carry the row over several lines.
    row.line = cursor_.Place().line;
    while (true) {
      row.cells.push_back(ReadCell());
      // A separator at the very end of the text still opens one more, empty cell, so a; gives two
      // cells. A final line break opens no further row.
      if (cursor_.AtEnd() || cursor_.SkipLineBreak()) break;
      cursor_.Advance();  // the separator
    }
    const bool empty =
        std::all_of(row.cells.begin(), row.cells.end(), [](const Cell& cell) { return cell.text.empty(); });
    if (!empty) return true;
  }
  return false;
}

Cell RowReader::ReadCell() {
  while (!cursor_.AtEnd() && IsBlankIn(cursor_.Peek(), separator_)) cursor_.Advance();
  Cell cell;
  cell.place = cursor_.Place();
  if (!cursor_.AtEnd() && cursor_.Peek() == '"') {
    cell.text = ReadQuoted(cell.place, unquoted_.emplace_back());
  } else {
    // A quote past the cell's first character is ordinary text here.
    const std::size_t start = cursor_.Position();
    while (!cursor_.AtEnd() && cursor_.Peek() != separator_ && !IsLineBreak(cursor_.Peek())) cursor_.Advance();
    cell.text = WithoutTrailingBlanks(cursor_.From(start), separator_);
  }
  return cell;
}

std::string_view RowReader::ReadQuoted(TextPlace place, std::string& text) {
  cursor_.Advance();  // the opening quote
  while (true) {
    // The error names the opening quote, because the cursor has run to the end of the text by now.
    if (cursor_.AtEnd()) throw InputError(source_, place, "this quoted cell is never closed");
    const char c = cursor_.Peek();
    cursor_.Advance();
    if (c != '"') {
      text += c;
      continue;
    }
    if (!cursor_.AtEnd() && cursor_.Peek() == '"') {  // a doubled quote stands for one
      text += '"';
      cursor_.Advance();
      continue;
    }
    break;
  }
  while (!cursor_.AtEnd() && IsBlankIn(cursor_.Peek(), separator_)) cursor_.Advance();
  if (!cursor_.AtEnd() && cursor_.Peek() != separator_ && !IsLineBreak(cursor_.Peek())) {
    throw InputError(source_, cursor_.Place(), "text after the closing quote of a quoted cell");
  }
  // The view is taken only now that the text is complete; appending could move its characters.
  return text;
}

}  // namespace tandelo::solutions
