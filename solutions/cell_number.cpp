#include "solutions/cell_number.h"

#include <cstddef>

#include "engine/parse_number.h"

namespace tandelo::solutions {

std::optional<double> ReadCellNumber(std::string_view cell, bool commaIsDecimal) {
  // Checks the shape here; the value comes from the engine's own parse, so that a loading
  // reads the same as in the window.
  std::size_t pos = 0;
  if (pos < cell.size() && (cell[pos] == '+' || cell[pos] == '-')) ++pos;
  const std::size_t integerEnd = SkipDigits(cell, pos);
  bool hasDigits = integerEnd > pos;
  pos = integerEnd;
  if (pos < cell.size() && (cell[pos] == '.' || (commaIsDecimal && cell[pos] == ','))) {
    const std::size_t fractionEnd = SkipDigits(cell, pos + 1);
    hasDigits = hasDigits || fractionEnd > pos + 1;
    pos = fractionEnd;
  }
  if (!hasDigits) return std::nullopt;
  if (pos < cell.size() && (cell[pos] == 'e' || cell[pos] == 'E')) {
    std::size_t p = pos + 1;
    if (p < cell.size() && (cell[p] == '+' || cell[p] == '-')) ++p;
    const std::size_t exponentEnd = SkipDigits(cell, p);
    if (exponentEnd == p) return std::nullopt;
    pos = exponentEnd;
  }
  if (pos != cell.size()) return std::nullopt;
  return ParseNumber(cell);
}

}  // namespace tandelo::solutions
