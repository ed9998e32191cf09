#include "engine/portable_number_chars.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include <fast_float/fast_float.h>
#include <fmt/format.h>

namespace tandelo::portable {
namespace {

constexpr bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Copies the text to [first, last) as to_chars reports it: the end, or last and
// value_too_large when it does not fit.
std::to_chars_result Put(char* first, char* last, std::string_view text) {
  if (static_cast<std::size_t>(last - first) < text.size()) return {last, std::errc::value_too_large};
  std::memcpy(first, text.data(), text.size());
  return {first + text.size(), std::errc()};
}

// "inf", "-inf", "nan", "-nan", as to_chars writes them in every notation.
std::string_view NonFiniteText(double value) {
  const bool negative = std::signbit(value);
  if (std::isnan(value)) return negative ? "-nan" : "nan";
  return negative ? "-inf" : "inf";
}

// The shortest digits that read back to the value, without trailing zeros, and the
// exponent of value = d1.d2d3... x 10^scientificExponent.
struct ShortestDigits {
  char digits[20];
  int count = 0;
  int scientificExponent = 0;
};

// For a finite value other than zero, without its sign.
ShortestDigits ShortestOf(double magnitude) {
  auto decimal = fmt::detail::dragonbox::to_decimal(magnitude);
  while (decimal.significand % 10 == 0) {
    decimal.significand /= 10;
    ++decimal.exponent;
  }
  ShortestDigits shortest;
  char reversed[20];
  for (auto rest = decimal.significand; rest > 0; rest /= 10) reversed[shortest.count++] = static_cast<char>('0' + rest % 10);
  std::reverse_copy(reversed, reversed + shortest.count, shortest.digits);
  shortest.scientificExponent = decimal.exponent + shortest.count - 1;
  return shortest;
}

// d[.ddd]e+XX with at least two exponent digits.
void AppendScientific(fmt::memory_buffer& out, const ShortestDigits& shortest) {
  out.push_back(shortest.digits[0]);
  if (shortest.count > 1) {
    out.push_back('.');
    out.append(shortest.digits + 1, shortest.digits + shortest.count);
  }
  const int exponent = shortest.scientificExponent;
  out.push_back('e');
  out.push_back(exponent < 0 ? '-' : '+');
  fmt::format_to(std::back_inserter(out), "{:02}", exponent < 0 ? -exponent : exponent);
}

// The shortest digits in fixed notation; a whole number (no digit after the point) with the
// digits of its exact value, as the standard library writes it.
void AppendFixed(fmt::memory_buffer& out, double magnitude, const ShortestDigits& shortest) {
  const int exponent = shortest.scientificExponent;
  if (exponent + 1 >= shortest.count) {
    fmt::format_to(std::back_inserter(out), "{:.0f}", magnitude);
  } else if (exponent >= 0) {
    out.append(shortest.digits, shortest.digits + exponent + 1);
    out.push_back('.');
    out.append(shortest.digits + exponent + 1, shortest.digits + shortest.count);
  } else {
    out.append(std::string_view("0."));
    for (int k = -1; k > exponent; --k) out.push_back('0');
    out.append(shortest.digits, shortest.digits + shortest.count);
  }
}

std::size_t ScientificLength(const ShortestDigits& shortest) {
  const int exponent = shortest.scientificExponent < 0 ? -shortest.scientificExponent : shortest.scientificExponent;
  const std::size_t exponentDigits = exponent >= 100 ? 3 : 2;
  return static_cast<std::size_t>(shortest.count) + (shortest.count > 1 ? 1 : 0) + 2 + exponentDigits;
}

std::size_t FixedLength(const ShortestDigits& shortest) {
  const int exponent = shortest.scientificExponent;
  if (exponent + 1 >= shortest.count) return static_cast<std::size_t>(exponent) + 1;
  if (exponent >= 0) return static_cast<std::size_t>(shortest.count) + 1;
  return static_cast<std::size_t>(shortest.count - exponent) + 1;
}

enum class Notation { Shortest, Fixed };

std::to_chars_result WriteShortestIn(char* first, char* last, double value, Notation notation) {
  if (!std::isfinite(value)) return Put(first, last, NonFiniteText(value));
  fmt::memory_buffer out;
  if (std::signbit(value)) out.push_back('-');
  const double magnitude = std::fabs(value);
  if (magnitude == 0) {
    out.push_back('0');
  } else {
    const ShortestDigits shortest = ShortestOf(magnitude);
    // Fixed unless scientific is shorter.
    if (notation == Notation::Fixed || FixedLength(shortest) <= ScientificLength(shortest)) {
      AppendFixed(out, magnitude, shortest);
    } else {
      AppendScientific(out, shortest);
    }
  }
  return Put(first, last, std::string_view(out.data(), out.size()));
}

// Everything a precision format gives, through {fmt}'s exact formatting.
template <typename... Args>
std::to_chars_result WriteFormatted(char* first, char* last, double value, fmt::format_string<Args...> format,
                                    Args&&... args) {
  if (!std::isfinite(value)) return Put(first, last, NonFiniteText(value));
  fmt::memory_buffer out;
  fmt::format_to(std::back_inserter(out), format, std::forward<Args>(args)...);
  return Put(first, last, std::string_view(out.data(), out.size()));
}

// True when the number text that was read has a non-zero digit before its exponent.
bool HasNonZeroDigit(const char* first, const char* end) {
  for (const char* p = first; p < end && *p != 'e' && *p != 'E'; ++p) {
    if (IsDigit(*p) && *p != '0') return true;
  }
  return false;
}

}  // namespace

std::from_chars_result ReadDouble(const char* first, const char* last, double& value) {
  double read = 0.0;
  const auto result = fast_float::from_chars(first, last, read);
  if (result.ec != std::errc()) return {result.ptr, result.ec};
  // fast_float gives an infinity or zero for a number beyond a double's range; the standard
  // library reports it as out of range and leaves the value alone.
  const char* const digits = first + (first < last && *first == '-' ? 1 : 0);
  const bool literalInfinity = digits < last && (*digits == 'i' || *digits == 'I');
  if ((std::isinf(read) && !literalInfinity) || (read == 0 && HasNonZeroDigit(digits, result.ptr))) {
    return {result.ptr, std::errc::result_out_of_range};
  }
  value = read;
  return {result.ptr, std::errc()};
}

std::to_chars_result WriteShortest(char* first, char* last, double value) {
  return WriteShortestIn(first, last, value, Notation::Shortest);
}

std::to_chars_result WriteShortestFixed(char* first, char* last, double value) {
  return WriteShortestIn(first, last, value, Notation::Fixed);
}

std::to_chars_result WriteFixed(char* first, char* last, double value, int precision) {
  return WriteFormatted(first, last, value, "{:.{}f}", value, precision);
}

std::to_chars_result WriteSignificant(char* first, char* last, double value, int precision) {
  return WriteFormatted(first, last, value, "{:.{}g}", value, precision);
}

}  // namespace tandelo::portable
