#include "engine/number_text.h"

#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <system_error>
#include <utility>

namespace tandelo {
namespace {

constexpr std::size_t kFixedBufferSize = std::tuple_size_v<FixedRoom>;

std::string NonFiniteText(double value) {
  if (std::isnan(value)) return std::string(kUndefinedText);
  std::string text = value < 0 ? "-" : "";
  return text.append(kInfiniteText);
}

// Powers of ten a double holds exactly.
constexpr double kPowersOfTen[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
constexpr int kMostFastDigits = 15;
// Below 2^52 every half and whole number is a double, so the rounding below is exact.
constexpr double kFastLimit = 4503599627370496.0;

// A finite value >= 0 rounded to `precision` fraction digits in fixed notation, exactly as
// to_chars writes it ("0.9985", "12", "0.000"). to_chars is exact but slow; scaling by a
// power of ten errs by at most one rounding, so wherever the scaled value lies clearly off
// a halfway point that error cannot change the rounded digits, and those are written
// here. Near a halfway point (and for large values) to_chars decides.
char* FixedDigits(double value, int precision, char* first, char* last) {
  if (precision <= kMostFastDigits) {
    const double scaled = value * kPowersOfTen[precision];
    if (scaled < kFastLimit) {
      const auto whole = static_cast<std::uint64_t>(scaled);  // scaled >= 0: cut toward zero is down
      const double fraction = scaled - static_cast<double>(whole);  // exact
      const double margin = scaled * 0x1p-50;  // well beyond the scaling's one rounding
      if (std::fabs(fraction - 0.5) > margin) {
        const std::uint64_t rounded = whole + (fraction > 0.5 ? 1 : 0);
        const std::uint64_t scale = static_cast<std::uint64_t>(kPowersOfTen[precision]);
        // Most values shown this way lie below 1: no division then.
        std::uint64_t integer = rounded < scale ? 0 : rounded / scale;
        std::ptrdiff_t integerDigits = 1;
        for (std::uint64_t rest = integer / 10; rest > 0; rest /= 10) ++integerDigits;
        const std::ptrdiff_t length = integerDigits + (precision > 0 ? 1 + precision : 0);
        if (length <= last - first) {
          // From the last digit back to the first.
          char* digit = first + length;
          std::uint64_t fractionDigits = rounded - integer * scale;
          for (int k = 0; k < precision; ++k, fractionDigits /= 10) *--digit = static_cast<char>('0' + fractionDigits % 10);
          if (precision > 0) *--digit = '.';
          for (; digit > first; integer /= 10) *--digit = static_cast<char>('0' + integer % 10);
          return first + length;
        }
      }
    }
  }
  return std::to_chars(first, last, value, std::chars_format::fixed, precision).ptr;
}

bool IsDigitPosition(char c) { return c == '#' || c == '0'; }

struct PictureLayout {
  std::size_t separator = std::string_view::npos;  // index of '.', or npos
  int integerPositions = 0;
  int fractionPositions = 0;
};

PictureLayout LayoutOf(std::string_view picture) {
  PictureLayout layout;
  for (std::size_t i = 0; i < picture.size(); ++i) {
    const char c = picture[i];
    if (c == '.' && layout.separator == std::string_view::npos) {
      layout.separator = i;
    } else if (IsDigitPosition(c)) {
      ++(layout.separator == std::string_view::npos ? layout.integerPositions : layout.fractionPositions);
    }
  }
  return layout;
}

bool RoundsToZero(std::string_view integerDigits, std::string_view fractionDigits) {
  const auto allZero = [](std::string_view digits) {
    for (char c : digits) {
      if (c != '0') return false;
    }
    return true;
  };
  return allZero(integerDigits) && allZero(fractionDigits);
}

// The characters of a picture text laid down into room reserved in advance, with one
// place kept in front for a minus sign.
class Characters {
 public:
  explicit Characters(std::size_t room) : text_(room + 1, '\0') {}

  void Add(char c) { text_[size_++] = c; }
  void Add(std::string_view characters) {
    characters.copy(text_.data() + size_, characters.size());
    size_ += characters.size();
  }
  // At an index counted as Size() counts.
  void Insert(std::size_t at, char c) {
    text_.insert(text_.begin() + static_cast<std::ptrdiff_t>(at + 1), c);
    ++size_;
  }
  std::size_t Size() const { return size_ - 1; }

  std::string Finish(bool leadingMinus) {
    text_.resize(size_);
    if (leadingMinus) {
      text_[0] = '-';
    } else {
      text_.erase(0, 1);
    }
    return std::move(text_);
  }

 private:
  std::string text_;
  std::size_t size_ = 1;
};

}  // namespace

std::string_view FixedText(double value, int precision, FixedRoom& room) {
  const char* const end = FixedDigits(value, precision, room.data(), room.data() + room.size());
  return std::string_view(room.data(), static_cast<std::size_t>(end - room.data()));
}

std::string_view ShortestText(double value, ShortestRoom& room) {
  if (!std::isfinite(value)) return {};
  const char* const end = std::to_chars(room.data(), room.data() + room.size(), value).ptr;
  return std::string_view(room.data(), static_cast<std::size_t>(end - room.data()));
}

std::string ShortestText(double value) {
  ShortestRoom room;
  return std::string(ShortestText(value, room));
}

std::string SignificantText(double value, int digits) {
  if (!std::isfinite(value)) return {};
  char buffer[kFixedBufferSize];
  const auto [end, error] =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, digits);
  if (error != std::errc()) return {};
  return std::string(buffer, end);
}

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
  const char* const end = FixedDigits(std::fabs(value), layout.fractionPositions, buffer, buffer + sizeof buffer);
  const std::string_view rounded(buffer, static_cast<std::size_t>(end - buffer));
  const std::size_t point = layout.fractionPositions > 0 ? rounded.size() - 1 - static_cast<std::size_t>(layout.fractionPositions)
                                                          : rounded.size();
  std::string_view integerDigits = rounded.substr(0, point);
  const std::string_view fractionDigits = point < rounded.size() ? rounded.substr(point + 1) : std::string_view();

  const bool negative = value < 0 && !RoundsToZero(integerDigits, fractionDigits);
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
  const int integerPositions = layout.integerPositions;
  const int digitCount = static_cast<int>(integerDigits.size());
  const int surplus = digitCount > integerPositions ? digitCount - integerPositions : 0;

  // Every character the picture can give, the digits beyond it, a zero and a sign.
  Characters text(picture.size() + integerDigits.size() + 2);
  bool signWritten = false;
  bool anyDigit = false;
  int position = 0;  // digit positions seen so far in the integer picture
  std::size_t lastIntegerDigitEnd = std::string::npos;
  for (char c : integerPicture) {
    if (c == '+') {
      text.Add(negative ? '-' : '+');
      signWritten = true;
    } else if (IsDigitPosition(c)) {
      if (position == 0 && surplus > 0) {
        text.Add(integerDigits.substr(0, static_cast<std::size_t>(surplus)));
        anyDigit = true;
      }
      // Index of this position's digit counted from the right end of the integer digits.
      const int fromRight = integerPositions - 1 - position;
      if (fromRight < digitCount) {
        text.Add(integerDigits[static_cast<std::size_t>(digitCount - 1 - fromRight)]);
        anyDigit = true;
      } else if (c == '0') {
        text.Add('0');
        anyDigit = true;
      }
      ++position;
      lastIntegerDigitEnd = text.Size();
    } else {
      text.Add(c);
    }
  }
  if (integerPositions == 0 && digitCount > 0) {
    text.Add(integerDigits);
    anyDigit = true;
    lastIntegerDigitEnd = text.Size();
  }

  if (fractionShown > 0) {
    text.Add('.');
    int digitIndex = 0;
    for (char c : fractionPicture) {
      if (IsDigitPosition(c)) {
        if (digitIndex < fractionShown) text.Add(fractionDigits[static_cast<std::size_t>(digitIndex)]);
        ++digitIndex;
      } else if (c == '+') {
        text.Add(negative ? '-' : '+');
        signWritten = true;
      } else {
        text.Add(c);
      }
    }
    anyDigit = true;
  } else if (!anyDigit) {
    // Nothing to show but a zero: put it where the last integer digit would stand.
    text.Insert(lastIntegerDigitEnd == std::string::npos ? text.Size() : lastIntegerDigitEnd, '0');
  }

  return text.Finish(negative && !signWritten);
}

}  // namespace tandelo
