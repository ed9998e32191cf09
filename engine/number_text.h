// Number to text: plain and by picture, never by the locale.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace tandelo {

// Shown in place of digits when a value is not a finite number.
inline constexpr std::string_view kInfiniteText = "infinite";
inline constexpr std::string_view kUndefinedText = "undefined";

// The shortest plain decimal text that reads back to the same double: "0.996", "-0.004";
// whole numbers bare ("0", "1", "-1"); negative zero as "0".
std::string GeneralText(double value);

// Room for any double in fixed notation (309 integer digits or 330 fraction digits).
using FixedRoom = std::array<char, 400>;

// Room for the shortest text of any double ("-2.2250738585072014e-308" is the longest).
using ShortestRoom = std::array<char, 32>;

// The shortest text that reads back to the same double, in fixed or scientific notation,
// whichever is shorter, as std::to_chars writes it: "0.25", "1e-07", "-0". Empty when the
// value is not finite. The first form writes into `room`, for texts made by the hundred
// thousand.
std::string_view ShortestText(double value, ShortestRoom& room);
std::string ShortestText(double value);

// The value to the given number of significant digits, as "%g" would show it but never by
// the locale: "0.00676", "6.76e-05", "12.3". Empty when the value is not finite.
std::string SignificantText(double value, int digits);

// A value of 0 or more rounded to `precision` fraction digits in fixed notation, exactly as
// std::to_chars writes it ("0.9985", "1.0000", "12"), but several times faster where the
// value lies clearly off a halfway point. The text is written into `room`.
std::string_view FixedText(double value, int precision, FixedRoom& room);

// The value laid into a picture such as "+ #.####", "#####.###" or "0.000":
//   '#' before the full stop: a digit only where the integer part has one;
//   '#' after it: a fraction digit, trailing zeros of the rounded fraction left out;
//   '0': always a digit; '.': the separator, left out when no fraction digit is shown;
//   '+': the sign ('+' or '-'); anything else is copied.
// Integer digits beyond the picture's positions are shown, never cut. A value that rounds
// to zero shows a "0" and no minus sign. Without a sign position a negative value gets a
// leading '-'. Infinities and NaN give kInfiniteText (with '-' when negative) and kUndefinedText.
std::string PictureText(double value, std::string_view picture);

}  // namespace tandelo
