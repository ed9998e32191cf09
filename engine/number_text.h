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
