// Loadings and factor correlations as R and psych print them to the console: a header of
// factor names over blank-padded columns, a variable's (or factor's) name at the start of
// each row, and blanks where the print left out loadings below its cut-off or half of a
// symmetric matrix. Columns are told apart by position: a number belongs to the factor
// whose name stands above it.
#include <algorithm>
#include <cstddef>
#include <map>
#include <string>
#include <vector>

#include "solutions/cell_number.h"
#include "solutions/factor_correlations.h"
#include "solutions/layout_readers.h"
#include "solutions/utf8_text.h"

namespace tandelo::solutions {

namespace {

constexpr std::string_view kRMarker = "Loadings:";
constexpr std::string_view kPsychMarker = "Standardized loadings (pattern matrix)";
// The lines above a printout's factor correlations: psych's fa and principal, R's factanal.
constexpr std::string_view kPsychCorrelationsMarker = "With factor correlations of";
constexpr std::string_view kPsychComponentCorrelationsMarker = "With component correlations of";
constexpr std::string_view kRCorrelationsMarker = "Factor Correlations:";

struct Line {
  std::string_view text;
  int number = 0;
};

// The lines of the text without their line breaks (LF, CR LF or CR), after a byte-order mark.
std::vector<Line> SplitLines(std::string_view text) {
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  std::vector<Line> lines;
  int number = 1;
  while (!text.empty()) {
    const std::size_t end = text.find_first_of("\r\n");
    lines.push_back({text.substr(0, end), number++});
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1));
  }
  return lines;
}

bool IsSpace(char c) { return c == ' ' || c == '\t'; }

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
  return text;
}

bool IsBlank(const Line& line) { return Trimmed(line.text).empty(); }

// A run of characters between blanks, with its columns counted in characters from 0.
struct Token {
  std::string_view text;
  int start = 0;
  int end = 0;  // one past its last character
};

std::vector<Token> Tokens(std::string_view line) {
  std::vector<Token> tokens;
  int column = 0;
  std::size_t i = 0;
  while (i < line.size()) {
    if (IsSpace(line[i])) {
      ++i, ++column;
      continue;
    }
    Token token;
    token.start = column;
    const std::size_t from = i;
    while (i < line.size() && !IsSpace(line[i])) {
      if (StartsCharacter(line[i])) ++column;
      ++i;
    }
    token.text = line.substr(from, i - from);
    token.end = column;
    tokens.push_back(token);
  }
  return tokens;
}

bool Overlaps(const Token& a, const Token& b) { return a.start < b.end && b.start < a.end; }

// Reads the table below the marker line: one or more blocks (R wraps a wide table into
// blocks of columns, each under a header of its own, the variables repeated in each).
class PrintedTableReader {
 public:
  // `findsCorrelations`: the table is a printout's factor correlations rather than its loadings.
  PrintedTableReader(const std::vector<Line>& lines, const std::string& source, MatrixLayout layout,
                     bool findsCorrelations = false)
      : lines_(lines), source_(source), findsCorrelations_(findsCorrelations) {
    table_.layout = layout;
    table_.hasNames = true;
    table_.numbersAreNames = true;
    table_.commaIsDecimal = true;
  }

  // The table below the marker line.
  LoadingTable Read(std::size_t markerLine, std::string_view marker) {
    std::size_t at = markerLine + 1;
    while (at < lines_.size() && IsBlank(lines_[at])) ++at;
    if (at >= lines_.size()) {
      throw InputError(source_, TextPlace{lines_[markerLine].number, 1},
                       "no header row of factor names below " + Quoted(marker));
    }
    const std::size_t end = ReadTableAt(at);
    Finish(markerLine, end);
    return std::move(table_);
  }

  // The table whose header is the line at `headerLine`, the first that holds something.
  LoadingTable ReadWhole(std::size_t headerLine) {
    const std::size_t end = ReadTableAt(headerLine);
    if (std::any_of(lines_.begin() + static_cast<std::ptrdiff_t>(end), lines_.end(),
                    [](const Line& line) { return !IsBlank(line); })) {
      table_.ignoredParts.emplace_back("text below the table");
    }
    return std::move(table_);
  }

 private:
  // Reads the header at `at` and the rows below it; returns the index of the line after them.
  std::size_t ReadTableAt(std::size_t at) {
    StartBlock(lines_[at++]);
    firstColumnStart_ = block_.front().start;
    for (; at < lines_.size() && !EndsTable(lines_[at]); ++at) ReadLine(lines_[at]);
    FinishBlock();
    for (TableRow& row : table_.rows) row.values.resize(table_.header.size(), TableCell{});
    return at;
  }

  static bool EndsTable(const Line& line) { return IsBlank(line) || Trimmed(line.text).starts_with("SS loadings"); }

  void StartBlock(const Line& header) {
    block_ = Tokens(header.text);
    blockFirstColumn_ = table_.header.size();
    blockRow_ = 0;
    for (const Token& token : block_) table_.header.push_back({token.text, {header.number, token.start + 1}});
    table_.headerEnd = table_.header.back().place;
  }

  // A line of names alone, standing where the header's names stand: the next block.
  bool IsNextHeader(const std::vector<Token>& tokens) const {
    if (tokens.front().start < firstColumnStart_) return false;
    return std::none_of(tokens.begin(), tokens.end(), [](const Token& token) {
      return ReadCellNumber(token.text, /*commaIsDecimal=*/true).has_value();
    });
  }

  void ReadLine(const Line& line) {
    const std::vector<Token> tokens = Tokens(line.text);
    if (IsNextHeader(tokens)) {
      FinishBlock();
      StartBlock(line);
      return;
    }
    // The name runs up to the first token that stands under a factor.
    const auto firstValue = std::find_if(tokens.begin(), tokens.end(), [&](const Token& token) {
      return std::any_of(block_.begin(), block_.end(), [&](const Token& name) { return Overlaps(token, name); }) ||
             token.start >= block_.front().start;
    });
    const std::string_view name =
        firstValue == tokens.begin()
            ? std::string_view()
            : Trimmed(line.text.substr(0, static_cast<std::size_t>((firstValue - 1)->text.data() - line.text.data()) +
                                              (firstValue - 1)->text.size()));
    const TableCell nameCell{name, {line.number, 1}};
    TableRow& row = RowOfBlock(nameCell);
    row.values.resize(table_.header.size(), TableCell{});
    for (std::size_t c = 0; c < block_.size(); ++c) {
      row.values[blockFirstColumn_ + c] = {std::string_view(), {line.number, block_[c].start + 1}};
    }
    for (auto token = firstValue; token != tokens.end(); ++token) PlaceValue(*token, line, row);
  }

  // The row of the variable in this block: a new one in the first block; in the next
  // blocks the variable at the same place in the first, which must have the same name.
  TableRow& RowOfBlock(const TableCell& name) {
    if (blockFirstColumn_ == 0) {
      TableRow& row = table_.rows.emplace_back();
      row.name = name;
      return row;
    }
    if (blockRow_ >= table_.rows.size() || table_.rows[blockRow_].name.text != name.text) {
      throw InputError(source_, name.place,
                       "the variables of this block of columns differ from the first block's" +
                           (blockRow_ < table_.rows.size() ? " (" + Quoted(table_.rows[blockRow_].name.text) + " expected)"
                                                           : std::string()));
    }
    return table_.rows[blockRow_++];
  }

  void FinishBlock() {
    if (blockFirstColumn_ > 0 && blockRow_ != table_.rows.size()) {
      throw InputError(source_, table_.header[blockFirstColumn_].place,
                       "this block of columns has " + std::to_string(blockRow_) + " variables, the first has " +
                           std::to_string(table_.rows.size()));
    }
  }

  void PlaceValue(const Token& token, const Line& line, TableRow& row) {
    const TextPlace place{line.number, token.start + 1};
    std::vector<std::size_t> under;
    for (std::size_t c = 0; c < block_.size(); ++c) {
      if (Overlaps(token, block_[c])) under.push_back(c);
    }
    if (under.size() != 1) {
      throw InputError(source_, place,
                       Quoted(token.text) + (under.empty() ? " stands under no factor name of the header"
                                                           : " stands under more than one factor name of the header"));
    }
    TableCell& cell = row.values[blockFirstColumn_ + under.front()];
    if (!cell.text.empty()) {
      throw InputError(source_, place,
                       "a second number under " + Quoted(block_[under.front()].text) + " in this row");
    }
    cell = {token.text, place};
  }

  void Finish(std::size_t markerLine, std::size_t tableEnd) {
    const auto hasText = [&](std::size_t from, std::size_t to) {
      return std::any_of(lines_.begin() + static_cast<std::ptrdiff_t>(from),
                         lines_.begin() + static_cast<std::ptrdiff_t>(to), [](const Line& line) { return !IsBlank(line); });
    };
    const bool before = hasText(0, markerLine);
    const bool after = hasText(tableEnd, lines_.size());
    if (table_.layout == MatrixLayout::kPsychPrinted || findsCorrelations_) {
      if (before || after) table_.ignoredParts.emplace_back("the rest of the printout");
      return;
    }
    const bool ssLoadings = std::any_of(lines_.begin() + static_cast<std::ptrdiff_t>(tableEnd), lines_.end(),
                                        [](const Line& line) { return Trimmed(line.text).starts_with("SS loadings"); });
    if (before) table_.ignoredParts.emplace_back("text above 'Loadings:'");
    if (ssLoadings) {
      table_.ignoredParts.emplace_back("SS loadings block");
    } else if (after) {
      table_.ignoredParts.emplace_back("text below the table");
    }
  }

  const std::vector<Line>& lines_;
  const std::string& source_;
  bool findsCorrelations_;
  LoadingTable table_;
  std::vector<Token> block_;        // the factor names over the columns being read
  std::size_t blockFirstColumn_ = 0;  // of the table's header
  std::size_t blockRow_ = 0;        // the next variable of a later block
  int firstColumnStart_ = 0;        // where the first header's first name begins
};

// The index of the layout's marker line, or the count of lines when there is none.
std::size_t FindMarker(const std::vector<Line>& lines, MatrixLayout layout) {
  for (std::size_t at = 0; at < lines.size(); ++at) {
    const std::string_view text = Trimmed(lines[at].text);
    if (layout == MatrixLayout::kRPrinted ? text == kRMarker : text.starts_with(kPsychMarker)) return at;
  }
  return lines.size();
}

// The first line above a printout's factor correlations, and its layout and marker; the count
// of lines when there is none.
struct CorrelationsMarker {
  std::size_t line;
  MatrixLayout layout = MatrixLayout::kPsychPrinted;
  std::string_view marker;
};

CorrelationsMarker FindCorrelationsMarker(const std::vector<Line>& lines) {
  for (std::size_t at = 0; at < lines.size(); ++at) {
    const std::string_view text = Trimmed(lines[at].text);
    for (std::string_view marker : {kPsychCorrelationsMarker, kPsychComponentCorrelationsMarker}) {
      if (text.starts_with(marker)) return {at, MatrixLayout::kPsychPrinted, marker};
    }
    if (text == kRCorrelationsMarker) return {at, MatrixLayout::kRPrinted, kRCorrelationsMarker};
  }
  return {lines.size()};
}

// The first line that holds something, or the count of lines.
std::size_t FirstFilledLine(const std::vector<Line>& lines) {
  const auto filled = std::find_if(lines.begin(), lines.end(), [](const Line& line) { return !IsBlank(line); });
  return static_cast<std::size_t>(filled - lines.begin());
}

}  // namespace

bool PrintoutHoldsCorrelations(std::string_view text) {
  const std::vector<Line> lines = SplitLines(text);
  return FindCorrelationsMarker(lines).line < lines.size();
}

std::optional<LoadingTable> ReadPrintedCorrelations(std::string_view text, const std::string& source) {
  const std::vector<Line> lines = SplitLines(text);
  if (const CorrelationsMarker found = FindCorrelationsMarker(lines); found.line < lines.size()) {
    return PrintedTableReader(lines, source, found.layout, /*findsCorrelations=*/true).Read(found.line, found.marker);
  }
  if (FindMarker(lines, MatrixLayout::kRPrinted) < lines.size() ||
      FindMarker(lines, MatrixLayout::kPsychPrinted) < lines.size()) {
    throw InputError(source, "this printout holds loadings but no factor correlations (an orthogonal rotation "
                             "prints none)");
  }
  // R's print of a matrix: the names over blank-padded columns; no tab anywhere (copied
  // tables are tab separated), no comma or semicolon in the first line (delimited ones).
  const std::size_t first = FirstFilledLine(lines);
  if (first == lines.size() || text.find('\t') != std::string_view::npos ||
      lines[first].text.find_first_of(",;") != std::string_view::npos) {
    return std::nullopt;
  }
  return PrintedTableReader(lines, source, MatrixLayout::kRPrinted, /*findsCorrelations=*/true).ReadWhole(first);
}

std::optional<LoadingTable> ReadPrintedTable(std::string_view text, const std::string& source,
                                             std::optional<MatrixLayout> forced) {
  const std::vector<Line> lines = SplitLines(text);
  const std::size_t none = lines.size();
  const std::size_t r = forced == MatrixLayout::kPsychPrinted ? none : FindMarker(lines, MatrixLayout::kRPrinted);
  const std::size_t psych = forced == MatrixLayout::kRPrinted ? none : FindMarker(lines, MatrixLayout::kPsychPrinted);
  if (r == none && psych == none) {
    if (!forced) return std::nullopt;
    const std::string_view marker = forced == MatrixLayout::kRPrinted ? kRMarker : kPsychMarker;
    throw InputError(source, "no line " + Quoted(marker) + " above a table of loadings");
  }
  const bool isR = r < psych;  // the first of the two lines decides
  const MatrixLayout layout = isR ? MatrixLayout::kRPrinted : MatrixLayout::kPsychPrinted;
  return PrintedTableReader(lines, source, layout).Read(isR ? r : psych, isR ? kRMarker : kPsychMarker);
}

}  // namespace tandelo::solutions
