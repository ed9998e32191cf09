#include "solutions/cell_number.h"

#include <cstddef>
#include <string>

#include "engine/parse_number.h"

namespace tandelo::solutions {

namespace {

// The Unicode minus sign, as typesetting programs and some outputs write it.
constexpr std::string_view kMinusSign = "\xE2\x88\x92";

}  // namespace

std::optional<double> ReadCellNumber(std::string_view cell, bool commaIsDecimal) {
  if (cell.find(kMinusSign) != std::string_view::npos) {
    std::string ascii;
    for (std::size_t at = 0; at < cell.size();) {
      const bool minus = cell.substr(at).starts_with(kMinusSign);
      ascii += minus ? '-' : cell[at];
      at += minus ? kMinusSign.size() : 1;
    }
    return ReadCellNumber(ascii, commaIsDecimal);
  }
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
