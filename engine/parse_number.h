// Text to number, as the engine reads every entry: never an error, never the locale.
#pragma once

#include <cstddef>
#include <string_view>

namespace tandelo {

// Reads the longest leading decimal number of the text and returns its value; 0 when the
// text does not begin with one. Leading blanks are skipped; a sign, digits with one full
// stop anywhere (".996", "-.004"), and an exponent ("1e-3") are read. A number without a
// full stop may use one decimal comma instead ("0,45"), as European spreadsheets paste it.
// A value too large for a double gives an infinity of its sign; one too small gives 0.
double ParseNumber(std::string_view text);

// True for the characters ParseNumber skips before a number.
constexpr bool IsBlank(char c) { return c == ' ' || c == '\t'; }

constexpr bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The position past the decimal digits that start at `pos` (`pos` itself when none does).
constexpr std::size_t SkipDigits(std::string_view text, std::size_t pos) {
  while (pos < text.size() && IsDigit(text[pos])) ++pos;
  return pos;
}

}  // namespace tandelo
