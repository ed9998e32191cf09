#include "solutions/loading_matrix.h"

#include <algorithm>
#include <map>
#include <optional>

#include "solutions/cell_number.h"
#include "solutions/delimited_text.h"
#include "solutions/input_error.h"
#include "engine/input_rules.h"

namespace tandelo::solutions {

namespace {

std::string Quoted(std::string_view text) { return std::string("'").append(text).append("'"); }

bool IsNumber(const Cell& cell, bool commaIsDecimal) {
  return ReadCellNumber(cell.text, commaIsDecimal).has_value();
}

// What the first read of a text finds out: the header row and how the rows below it are
// laid out.
struct Layout {
  std::size_t variables = 0;
  std::size_t firstWidth = 0;    // cells of the first row below the header
  bool anyOneLonger = false;     // a row with a cell more than the header
  bool anyNumberFirst = false;   // a row whose first cell is a number
};

// Whether the file has a first column of variable names: an empty first header cell, the
// layout of write.table (rows a cell longer than the header, which leaves out the names
// column's heading), or a first column with no number at all. A single cell of the first
// column that is not a number is a fault in the loadings, not a name.
bool HasNameColumn(const Row& header, const Layout& layout) {
  if (header.cells.front().text.empty()) return true;
  if (layout.variables == 0) return false;
  return layout.anyOneLonger || !layout.anyNumberFirst;
}

// The text is read twice, once for its layout and once for the loadings, so that no more
// than one row is held at a time.
class MatrixBuilder {
 public:
  MatrixBuilder(std::string_view text, const std::string& source)
      : text_(text), separator_(DetectSeparator(text)), commaIsDecimal_(separator_ != ','), source_(source) {
    matrix_.source = source;
  }

  LoadingMatrix Build() {
    bool names = false;
    std::size_t headerSkip = 0;
    {
      RowReader reader(text_, separator_, source_);
      Row header;
      if (!reader.Next(header)) {
        throw InputError(source_, "holds no rows; a header row of factor names is needed");
      }
      const Layout layout = LayoutBelow(header, reader);
      names = HasNameColumn(header, layout);
      // The header may or may not have a cell above the names column.
      headerSkip = names && layout.variables > 0 && layout.firstWidth == header.cells.size() + 1 ? 0
                                                                                                 : (names ? 1 : 0);
      rowWidth_ = header.cells.size() - headerSkip + (names ? 1 : 0);
      ReadFactorNames(header, headerSkip);
      matrix_.variableCount = layout.variables;
    }
    if (matrix_.variableCount < static_cast<std::size_t>(kMinVariables)) {
      throw InputError(source_, "at least " + std::to_string(kMinVariables) + " rows of loadings are needed, found " +
                                    std::to_string(matrix_.variableCount));
    }

    matrix_.loadings.assign(matrix_.variableCount * matrix_.FactorCount(), 0.0);
    RowReader reader(text_, separator_, source_);
    Row row;
    reader.Next(row);  // the header
    for (std::size_t v = 0; v < matrix_.variableCount && reader.Next(row); ++v) ReadVariable(row, v, names);
    return std::move(matrix_);
  }

 private:
  Layout LayoutBelow(const Row& header, RowReader& reader) const {
    Layout layout;
    Row row;
    while (reader.Next(row)) {
      if (layout.variables++ == 0) layout.firstWidth = row.cells.size();
      layout.anyOneLonger = layout.anyOneLonger || row.cells.size() == header.cells.size() + 1;
      layout.anyNumberFirst = layout.anyNumberFirst || IsNumber(row.cells.front(), commaIsDecimal_);
    }
    return layout;
  }

  void ReadFactorNames(const Row& header, std::size_t skip) {
    if (header.cells.size() <= skip) {
      throw InputError(source_, header.cells.back().place, "the header row names no factor");
    }
    std::map<std::string, TextPlace> seen;
    bool allNumbers = true;
    for (std::size_t c = skip; c < header.cells.size(); ++c) {
      const Cell& cell = header.cells[c];
      if (cell.text.empty()) throw InputError(source_, cell.place, "a factor without a name in the header row");
      if (const auto [it, added] = seen.emplace(std::string(cell.text), cell.place); !added) {
        throw InputError(source_, cell.place, "factor name " + Quoted(cell.text) + " appears twice in the header row");
      }
      allNumbers = allNumbers && IsNumber(cell, commaIsDecimal_);
      matrix_.factorNames.emplace_back(cell.text);
    }
    if (allNumbers) {
      throw InputError(source_, header.cells[skip].place,
                       "the first row holds numbers; a header row of factor names is needed");
    }
  }

  void ReadVariable(const Row& row, std::size_t v, bool names) {
    if (row.cells.size() != rowWidth_) {
      const TextPlace place = row.cells.size() > rowWidth_ ? row.cells[rowWidth_].place : TextPlace{row.line, 1};
      throw InputError(source_, place,
                       "this row has " + std::to_string(row.cells.size()) + " cells, the header row calls for " +
                           std::to_string(rowWidth_));
    }
    std::size_t first = 0;
    if (names) {
      const Cell& name = row.cells.front();
      if (name.text.empty()) throw InputError(source_, name.place, "a variable without a name");
      matrix_.variableNames.emplace_back(name.text);
      first = 1;
    }
    for (std::size_t f = 0; f < matrix_.FactorCount(); ++f) {
      const Cell& cell = row.cells[first + f];
      const std::optional<double> value = ReadCellNumber(cell.text, commaIsDecimal_);
      if (!value) {
        const std::string what = cell.text.empty() ? "an empty cell" : Quoted(cell.text) + " is not a number";
        throw InputError(source_, cell.place, what + OfFactor(f));
      }
      if (!(*value >= -1.0 && *value <= 1.0)) {
        throw InputError(source_, cell.place, "the loading " + std::string(cell.text) + " lies outside -1 to 1" + OfFactor(f));
      }
      matrix_.loadings[f * matrix_.variableCount + v] = *value;
    }
  }

  std::string OfFactor(std::size_t f) const { return " (factor " + Quoted(matrix_.factorNames[f]) + ")"; }

  std::string_view text_;
  char separator_;
  bool commaIsDecimal_;
  const std::string& source_;
  std::size_t rowWidth_ = 0;
  LoadingMatrix matrix_;
};

}  // namespace

LoadingMatrix ParseLoadingMatrix(std::string_view text, std::string source) {
  return MatrixBuilder(text, source).Build();
}

}  // namespace tandelo::solutions
