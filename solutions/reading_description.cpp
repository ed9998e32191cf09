// The one line that says what reading a loading matrix found.
#include <string>

#include "engine/number_text.h"
#include "solutions/loading_matrix.h"

namespace tandelo::solutions {

namespace {

// Only a count of exactly 1 takes the singular, so zero reads as "0 factors".
std::string Counted(std::size_t count, const char* one, const char* many) {
  return std::to_string(count) + " " + (count == 1 ? one : many);
}

// The separator goes in front of a text once something has been joined: {"F1", "F2"} gives "F1,
// F2", and an empty list an empty string.
std::string Joined(const std::vector<std::string>& texts) {
  std::string joined;
  for (const std::string& text : texts) joined.append(joined.empty() ? "" : ", ").append(text);
  return joined;
}

}  // namespace

// Each clause after the counts brings its own "; " and appears only when the reading has something
// to tell. With 12 variables, 3 factors, "x" for `times` and F4 dropped, the layout's name is
// followed by ": 12 variables x 3 factors; column F4 dropped".
std::string DescribeReading(const LoadingMatrix& matrix, std::string_view times) {
  const MatrixReading& reading = matrix.reading;
  std::string line = std::string(LayoutName(reading.layout)) + ": " +
                     Counted(matrix.variableCount, "variable", "variables") + " " + std::string(times) + " " +
                     Counted(matrix.FactorCount(), "factor", "factors");
  if (reading.blanksReadAsZero > 0) {
    line += "; " + Counted(reading.blanksReadAsZero, "blank cell", "blank cells") +
            " read as 0 (hidden below a cut-off when printed; print every loading for exact figures)";
  }
  if (!reading.droppedColumns.empty()) {
    line += std::string("; ") + (reading.droppedColumns.size() == 1 ? "column " : "columns ") +
            Joined(reading.droppedColumns) + " dropped";
  }
  if (reading.beyondOne > 0) {
    line += "; " + Counted(reading.beyondOne, "loading", "loadings") + " beyond -1 to 1, the largest " +
            GeneralText(reading.largestBeyondOne);
  }
  for (const std::string& part : reading.ignoredParts) line += "; " + part + " ignored";
  return line;
}

}  // namespace tandelo::solutions
