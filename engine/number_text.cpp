#include "number_text.h"

#include <charconv>
#include <cmath>
#include <cstddef>

namespace tandelo {
namespace {

// Large enough for any double in fixed notation (309 integer digits or 330 fraction digits).
constexpr std::size_t kFixedBufferSize = 400;

std::string NonFiniteText(double value) {
  if (std::isnan(value)) return std::string(kUndefinedText);
  return value < 0 ? "-" + std::string(kInfiniteText) : std::string(kInfiniteText);
}

struct PictureLayout {
  std::size_t separator = std::string_view::npos;  // index of '.', or npos
  int fractionPositions = 0;
};

PictureLayout LayoutOf(std::string_view picture) {
  PictureLayout layout;
  layout.separator = picture.find('.');
  if (layout.separator == std::string_view::npos) return layout;
  for (std::size_t i = layout.separator + 1; i < picture.size(); ++i) {
    if (picture[i] == '#' || picture[i] == '0') ++layout.fractionPositions;
  }
  return layout;
}

bool IsDigitPosition(char c) { return c == '#' || c == '0'; }

}  // namespace

std::string GeneralText(double value) {
  if (!std::isfinite(value)) return NonFiniteText(value);
  if (value == 0) return "0";  // negative zero too
  char buffer[kFixedBufferSize];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
  return std::string(buffer, result.ptr);
}

std::string PictureText(double value, std::string_view picture) {
  if (!std::isfinite(value)) return NonFiniteText(value);

  const PictureLayout layout = LayoutOf(picture);
  char buffer[kFixedBufferSize];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value),
                                    std::chars_format::fixed, layout.fractionPositions);
  const std::string_view rounded(buffer, static_cast<std::size_t>(result.ptr - buffer));
  const std::size_t point = rounded.find('.');
  std::string_view integerDigits = rounded.substr(0, point);
  const std::string_view fractionDigits =
      point == std::string_view::npos ? std::string_view() : rounded.substr(point + 1);

  const bool roundsToZero = rounded.find_first_not_of("0.") == std::string_view::npos;
  const bool negative = value < 0 && !roundsToZero;
  if (integerDigits == "0") integerDigits = {};  // an integer part of 0 has no digits of its own

  const std::string_view integerPicture = picture.substr(0, layout.separator);
  const std::string_view fractionPicture =
      layout.separator == std::string_view::npos ? std::string_view() : picture.substr(layout.separator + 1);

  // Fraction: shown up to the last '0' position or the last non-zero digit, whichever is later.
  int fractionShown = 0;
  {
    std::size_t digitIndex = 0;
    for (char c : fractionPicture) {
      if (!IsDigitPosition(c)) continue;
      const bool nonZero = digitIndex < fractionDigits.size() && fractionDigits[digitIndex] != '0';
      if (c == '0' || nonZero) fractionShown = static_cast<int>(digitIndex) + 1;
      ++digitIndex;
    }
  }

  // Integer part: digit positions are filled from the right; surplus digits go in front
  // of the first position.
  int integerPositions = 0;
  for (char c : integerPicture) integerPositions += IsDigitPosition(c) ? 1 : 0;
  const int digitCount = static_cast<int>(integerDigits.size());
  const int surplus = digitCount > integerPositions ? digitCount - integerPositions : 0;

  std::string text;
  text.reserve(picture.size() + static_cast<std::size_t>(surplus) + 2);
  bool signWritten = false;
  bool anyDigit = false;
  int position = 0;  // digit positions seen so far in the integer picture
  std::size_t lastIntegerDigitEnd = std::string::npos;
  for (char c : integerPicture) {
    if (c == '+') {
      text += negative ? '-' : '+';
      signWritten = true;
    } else if (IsDigitPosition(c)) {
      if (position == 0 && surplus > 0) {
        text.append(integerDigits.substr(0, static_cast<std::size_t>(surplus)));
        anyDigit = true;
      }
      // Index of this position's digit counted from the right end of the integer digits.
      const int fromRight = integerPositions - 1 - position;
      if (fromRight < digitCount) {
        text += integerDigits[static_cast<std::size_t>(digitCount - 1 - fromRight)];
        anyDigit = true;
      } else if (c == '0') {
        text += '0';
        anyDigit = true;
      }
      ++position;
      lastIntegerDigitEnd = text.size();
    } else {
      text += c;
    }
  }
  if (integerPositions == 0 && digitCount > 0) {
    text.append(integerDigits);
    anyDigit = true;
    lastIntegerDigitEnd = text.size();
  }

  if (fractionShown > 0) {
    text += '.';
    int digitIndex = 0;
    for (char c : fractionPicture) {
      if (IsDigitPosition(c)) {
        if (digitIndex < fractionShown) text += fractionDigits[static_cast<std::size_t>(digitIndex)];
        ++digitIndex;
      } else if (c == '+') {
        text += negative ? '-' : '+';
        signWritten = true;
      } else {
        text += c;
      }
    }
    anyDigit = true;
  } else if (!anyDigit) {
    // Nothing to show but a zero: put it where the last integer digit would stand.
    if (lastIntegerDigitEnd == std::string::npos) {
      text += '0';
    } else {
      text.insert(lastIntegerDigitEnd, 1, '0');
    }
  }

  if (negative && !signWritten) text.insert(text.begin(), '-');
  return text;
}

}  // namespace tandelo
