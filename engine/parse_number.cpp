#include "engine/parse_number.h"

#include <charconv>
#include <cstddef>
#include <limits>
#include <string>

namespace tandelo {
namespace {

// from_chars leaves the value alone when it does not fit a double; decide from the
// number's decimal order of magnitude whether it overflowed or underflowed.
double OutOfRangeValue(std::string_view mantissa, long long exponent, bool negative) {
  long long order = 0;  // position of the first non-zero digit relative to the separator
  bool seenSeparator = false;
  long long digitsBeforeSeparator = 0;
  long long leadingZerosAfterSeparator = 0;
  bool seenNonZero = false;
  for (char c : mantissa) {
    if (c == '.') {
      seenSeparator = true;
    } else if (!seenNonZero && c == '0') {
      if (seenSeparator) ++leadingZerosAfterSeparator;
    } else {
      if (!seenNonZero) seenNonZero = true;
      if (!seenSeparator) ++digitsBeforeSeparator;
    }
  }
  order = seenNonZero && digitsBeforeSeparator > 0 ? digitsBeforeSeparator : -leadingZerosAfterSeparator;
  const bool overflow = seenNonZero && order + exponent > 0;
  if (!overflow) return negative ? -0.0 : 0.0;
  const double inf = std::numeric_limits<double>::infinity();
  return negative ? -inf : inf;
}

}  // namespace

double ParseNumber(std::string_view text) {
  std::size_t pos = 0;
  while (pos < text.size() && IsBlank(text[pos])) ++pos;

  bool negative = false;
  if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
    negative = text[pos] == '-';
    ++pos;
  }

  // Digits with at most one separator anywhere, and at least one digit.
  const std::size_t mantissaStart = pos;
  std::size_t intEnd = SkipDigits(text, pos);
  std::size_t mantissaEnd = intEnd;
  bool hasDigits = intEnd > mantissaStart;
  char separator = 0;
  if (intEnd < text.size() && (text[intEnd] == '.' || text[intEnd] == ',')) {
    const std::size_t fracEnd = SkipDigits(text, intEnd + 1);
    const bool fracDigits = fracEnd > intEnd + 1;
    // A comma counts as the separator only with digits after it: "3," stays 3.
    if (text[intEnd] == '.' || fracDigits) {
      separator = text[intEnd];
      mantissaEnd = fracEnd;
      hasDigits = hasDigits || fracDigits;
    }
  }
  if (!hasDigits) return 0.0;

  // A comma is a decimal separator only when the number has no full stop, so "1,5.2"
  // reads as 1; checked here because the full stop would follow the comma's digits.
  if (separator == ',' && mantissaEnd < text.size() && text[mantissaEnd] == '.') {
    mantissaEnd = intEnd;
    separator = 0;
    if (intEnd == mantissaStart) return 0.0;
  }

  // Optional exponent: 'e' or 'E', an optional sign and at least one digit.
  std::size_t end = mantissaEnd;
  long long exponent = 0;
  if (end < text.size() && (text[end] == 'e' || text[end] == 'E')) {
    std::size_t p = end + 1;
    bool expNegative = false;
    if (p < text.size() && (text[p] == '+' || text[p] == '-')) {
      expNegative = text[p] == '-';
      ++p;
    }
    const std::size_t expDigitsEnd = SkipDigits(text, p);
    if (expDigitsEnd > p) {
      for (std::size_t i = p; i < expDigitsEnd && exponent < 100000; ++i) {
        exponent = exponent * 10 + (text[i] - '0');
      }
      if (expNegative) exponent = -exponent;
      end = expDigitsEnd;
    }
  }

  // from_chars takes neither a leading '+' nor a comma: hand it a cleaned copy.
  std::string number(text.substr(mantissaStart, end - mantissaStart));
  if (separator == ',') number[intEnd - mantissaStart] = '.';

  double value = 0.0;
  const auto [ptr, ec] = std::from_chars(number.data(), number.data() + number.size(), value);
  if (ec == std::errc::result_out_of_range) {
    return OutOfRangeValue(std::string_view(number).substr(0, mantissaEnd - mantissaStart),
                           exponent, negative);
  }
  if (ec != std::errc()) return 0.0;
  return negative ? -value : value;
}

}  // namespace tandelo
