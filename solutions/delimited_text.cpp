#include "solutions/delimited_text.h"

#include <algorithm>
#include <array>
#include <cstddef>

namespace tandelo::solutions {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

std::string_view WithoutByteOrderMark(std::string_view text) {
  return text.starts_with(kByteOrderMark) ? text.substr(kByteOrderMark.size()) : text;
}

bool IsLineBreak(char c) { return c == '\n' || c == '\r'; }

// Walks the text one character at a time and keeps the line and column of the next one.
class Cursor {
 public:
  explicit Cursor(std::string_view text) : text_(text) {}

  bool AtEnd() const { return pos_ >= text_.size(); }
  std::size_t Position() const { return pos_; }
  std::string_view From(std::size_t start) const { return text_.substr(start, pos_ - start); }
  char Peek() const { return text_[pos_]; }
  TextPlace Place() const { return place_; }

  void Advance() {
    const char c = text_[pos_++];
    if (c == '\r' && !AtEnd() && Peek() == '\n') return;  // CR LF: counted at the LF
    if (IsLineBreak(c)) {
      ++place_.line;
      place_.column = 1;
    } else if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) {
      ++place_.column;  // UTF-8 continuation bytes belong to the character before them
    }
  }

  // Past one line break (CR LF counts as one); false when none stands here.
  bool SkipLineBreak() {
    if (AtEnd() || !IsLineBreak(Peek())) return false;
    if (Peek() == '\r') {
      Advance();
      if (!AtEnd() && Peek() == '\n') Advance();
    } else {
      Advance();
    }
    return true;
  }

 private:
  std::string_view text_;
  std::size_t pos_ = 0;
  TextPlace place_{1, 1};
};

bool IsBlankIn(char c, char separator) { return (c == ' ' || c == '\t') && c != separator; }

std::string_view WithoutTrailingBlanks(std::string_view text, char separator) {
  while (!text.empty() && IsBlankIn(text.back(), separator)) text.remove_suffix(1);
  return text;
}

class RowReader {
 public:
  RowReader(std::string_view text, char separator, const std::string& source)
      : cursor_(text), separator_(separator), source_(source) {}

  Rows ReadAll() {
    Rows rows;
    std::size_t width = 0;  // of the last row: the next is most likely as wide
    while (!cursor_.AtEnd()) {
      Row row = ReadRow(width, rows.unquoted);
      const bool empty = std::all_of(row.cells.begin(), row.cells.end(),
                                     [](const Cell& cell) { return cell.text.empty(); });
      if (empty) continue;
      width = row.cells.size();
      rows.rows.push_back(std::move(row));
    }
    return rows;
  }

 private:
  Row ReadRow(std::size_t width, std::deque<std::string>& unquoted) {
    Row row;
    row.cells.reserve(width);
    row.line = cursor_.Place().line;
    while (true) {
      row.cells.push_back(ReadCell(unquoted));
      if (cursor_.AtEnd() || cursor_.SkipLineBreak()) return row;
      cursor_.Advance();  // the separator
    }
  }

  Cell ReadCell(std::deque<std::string>& unquoted) {
    while (!cursor_.AtEnd() && IsBlankIn(cursor_.Peek(), separator_)) cursor_.Advance();
    Cell cell;
    cell.place = cursor_.Place();
    if (!cursor_.AtEnd() && cursor_.Peek() == '"') {
      cell.text = ReadQuoted(cell.place, unquoted.emplace_back());
    } else {
      const std::size_t start = cursor_.Position();
      while (!cursor_.AtEnd() && cursor_.Peek() != separator_ && !IsLineBreak(cursor_.Peek())) cursor_.Advance();
      cell.text = WithoutTrailingBlanks(cursor_.From(start), separator_);
    }
    return cell;
  }

  std::string_view ReadQuoted(TextPlace place, std::string& text) {
    cursor_.Advance();  // the opening quote
    while (true) {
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
    return text;
  }

  Cursor cursor_;
  char separator_;
  const std::string& source_;
};

}  // namespace

char DetectSeparator(std::string_view text) {
  text = WithoutByteOrderMark(text);
  // Candidates in the order that wins a tie.
  constexpr std::array<char, 3> kCandidates = {'\t', ';', ','};
  std::array<int, 3> counts{};
  bool quoted = false;
  bool lineHasContent = false;
  for (char c : text) {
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
  const auto most = std::max_element(counts.begin(), counts.end());
  if (*most == 0) return '\t';
  return kCandidates[static_cast<std::size_t>(most - counts.begin())];
}

Rows ReadRows(std::string_view text, char separator, const std::string& source) {
  return RowReader(WithoutByteOrderMark(text), separator, source).ReadAll();
}

}  // namespace tandelo::solutions
