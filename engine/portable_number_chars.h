// The portable side of number_chars.h: the same results as the standard library's
// floating-point from_chars and to_chars, built on fast_float (reading) and {fmt}'s exact
// shortest and fixed-precision formatting (writing). Used where the standard library has no
// floating-point charconv; tested against it where it has.
#pragma once

#include <charconv>

namespace tandelo::portable {

std::from_chars_result ReadDouble(const char* first, const char* last, double& value);
std::to_chars_result WriteShortest(char* first, char* last, double value);
std::to_chars_result WriteShortestFixed(char* first, char* last, double value);
std::to_chars_result WriteFixed(char* first, char* last, double value, int precision);
std::to_chars_result WriteSignificant(char* first, char* last, double value, int precision);

}  // namespace tandelo::portable
