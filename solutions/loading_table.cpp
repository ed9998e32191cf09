/*
 * Checks a table of text cells and turns it into a loading matrix, whichever layout the cells came
 * from. The header is settled first: it decides which columns are factors, and each row is then
 * read through that list of columns. Blank and oversized cells are judged on the way, and what was
 * dropped, filled with 0 or found beyond 1 is tallied in the matrix's reading. The first fault met
 * ends the work with an InputError.
 */
#include "solutions/loading_table.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <optional>

#include "engine/input_rules.h"
#include "solutions/cell_number.h"

namespace tandelo::solutions {

namespace {

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (Lower(a[i]) != Lower(b[i])) return false;
  }
  return true;
}

// Columns that programs print beside the loadings: the communality and uniqueness of each
// variable and its complexity, and the item number psych adds to a sorted printout. They
// are not factors.
bool IsNotAFactor(std::string_view name, MatrixLayout layout) {
  constexpr std::array<std::string_view, 6> kNames = {"communality", "h2", "u2", "com", "complexity", "uniqueness"};
  for (std::string_view other : kNames) {
    if (SameIgnoringCase(name, other)) return true;
  }
  return layout == MatrixLayout::kPsychPrinted && name == "item";
}

// Its square is 1e200 and a double reaches about 1.8e308, so a sum of squares would need some
// 1e108 such loadings to overflow.
constexpr double kLargestLoading = 1e100;

// "H2" beside "H1" or "H3" is a factor of a series, not psych's communality column.
bool IsInASeries(std::string_view name, const std::vector<TableCell>& header) {
  const auto isSeries = [](std::string_view text, char letter) {
    return text.size() >= 2 && Lower(text[0]) == letter &&
           text.find_first_not_of("0123456789", 1) == std::string_view::npos;
  };
  const char letter = Lower(name.front());
  return std::any_of(header.begin(), header.end(), [&](const TableCell& cell) {
    // Cells equal to the name itself do not count, so in the header MR1, h2, u2 nothing else is an
    // h with digits and h2 is dropped.
    return cell.text.size() != name.size() || !SameIgnoringCase(cell.text, name) ? isSeries(cell.text, letter) : false;
  });
}

// Serves for one Build, which moves the matrix out. It holds the table and the source by
// reference, so both must outlive it.
class Builder {
 public:
  Builder(const LoadingTable& table, const std::string& source) : table_(table), source_(source) {
    matrix_.source = source;
    matrix_.reading.layout = table.layout;
    matrix_.reading.ignoredParts = table.ignoredParts;
  }

  LoadingMatrix Build() {
    ReadHeader();
    matrix_.variableCount = table_.rows.size();
    if (matrix_.variableCount < static_cast<std::size_t>(kMinVariables)) {
      throw InputError(source_, "at least " + std::to_string(kMinVariables) + " rows of loadings are needed, found " +
                                    std::to_string(matrix_.variableCount));
    }
    // Sized before any row is read, because rows arrive one by one but are stored by factor: with
    // 3 variables, variable 2 of factor 1 goes to index 1 * 3 + 2 = 5.
    matrix_.loadings.assign(matrix_.variableCount * matrix_.FactorCount(), 0.0);
    for (std::size_t v = 0; v < table_.rows.size(); ++v) ReadRow(table_.rows[v], v);
    return std::move(matrix_);
  }

 private:
  void ReadHeader() {
    std::map<std::string, TextPlace, std::less<>> seen;
    bool allNumbers = true;
    for (std::size_t c = 0; c < table_.header.size(); ++c) {
      const TableCell& cell = table_.header[c];
      // Dropped columns skip the checks below, so they may repeat and have no say in whether the
      // header is all numbers.
      if (IsNotAFactor(cell.text, table_.layout) && !IsInASeries(cell.text, table_.header)) {
        matrix_.reading.droppedColumns.emplace_back(cell.text);
        continue;
      }
      if (cell.text.empty()) throw InputError(source_, cell.place, "a factor without a name in the header row");
      if (const auto [it, added] = seen.emplace(std::string(cell.text), cell.place); !added) {
        throw InputError(source_, cell.place, "factor name " + Quoted(cell.text) + " appears twice in the header row");
      }
      // One name that is not a number is enough to accept the row as a header.
      allNumbers = allNumbers && ReadCellNumber(cell.text, table_.commaIsDecimal).has_value();
      factorColumns_.push_back(c);
      matrix_.factorNames.emplace_back(cell.text);
    }
    if (factorColumns_.empty()) {
      // An empty header has no last cell to point at, so the place where it ended is told instead.
      const TextPlace place = table_.header.empty() ? table_.headerEnd : table_.header.back().place;
      throw InputError(source_, place, "the header row names no factor");
    }
    if (allNumbers && !table_.numbersAreNames) {
      throw InputError(source_, table_.header[factorColumns_.front()].place,
                       "the first row holds numbers; a header row of factor names is needed");
    }
  }

  void ReadRow(const TableRow& row, std::size_t v) {
    if (table_.hasNames) {
      if (row.name.text.empty()) throw InputError(source_, row.name.place, "a variable without a name");
      matrix_.variableNames.emplace_back(row.name.text);
    }
    for (std::size_t f = 0; f < factorColumns_.size(); ++f) {
      // f counts factors, not columns: for the header F1, h2, F2 the list is 0, 2, so factor 1
      // reads cell 2 of the row. Each row therefore needs a value for every header column kept.
      matrix_.loadings[f * matrix_.variableCount + v] = ReadLoading(row.values[factorColumns_[f]], f);
    }
  }

  double ReadLoading(const TableCell& cell, std::size_t f) {
    if (cell.text.empty()) {
      if (!HidesSmallLoadings(table_.layout)) throw InputError(source_, cell.place, "an empty cell" + OfFactor(f));
      ++matrix_.reading.blanksReadAsZero;
      return 0.0;
    }
    const std::optional<double> value = ReadCellNumber(cell.text, table_.commaIsDecimal);
    if (!value) throw InputError(source_, cell.place, Quoted(cell.text) + " is not a number" + OfFactor(f));
    // Pattern coefficients may exceed 1, but nothing near this bound is a loading; keeping
    // far below it keeps every sum of squares finite.
    if (!(std::fabs(*value) <= kLargestLoading)) {
      throw InputError(source_, cell.place, Quoted(cell.text) + " is too large for a loading" + OfFactor(f));
    }
    if (std::fabs(*value) > 1.0) {
      MatrixReading& reading = matrix_.reading;
      ++reading.beyondOne;
      // Compared by size but kept with its sign: after 1.1, a loading of -1.2 takes its place.
      // Exactly 1 or -1 is not counted.
      if (std::fabs(*value) > std::fabs(reading.largestBeyondOne)) reading.largestBeyondOne = *value;
    }
    return *value;
  }

  std::string OfFactor(std::size_t f) const { return " (factor " + Quoted(matrix_.factorNames[f]) + ")"; }

  const LoadingTable& table_;
  const std::string& source_;
  std::vector<std::size_t> factorColumns_;  // the header columns that are factors
  LoadingMatrix matrix_;
};

}  // namespace

LoadingMatrix BuildLoadingMatrix(const LoadingTable& table, const std::string& source) {
  return Builder(table, source).Build();
}

}  // namespace tandelo::solutions
