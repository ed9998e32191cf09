// Doubles to text and back exactly as std::to_chars and std::from_chars do it, on every
// standard library: the one used where the library has them for floating point, and a
// portable equal otherwise (the WebAssembly build's libc++ has neither). Every number text
// of the program is read and written through these, so both builds give the same bytes.
#pragma once

#include <charconv>

namespace tandelo {

// std::from_chars(first, last, value): a decimal number in fixed or scientific notation,
// no leading '+' or blank; value untouched unless the result has no error.
std::from_chars_result ReadDouble(const char* first, const char* last, double& value);

// std::to_chars(first, last, value): the shortest text that reads back to the same double,
// in fixed or scientific notation whichever is shorter ("0.25", "1e-07", "1e+05").
std::to_chars_result WriteShortest(char* first, char* last, double value);

// std::to_chars(first, last, value, std::chars_format::fixed): the shortest round trip in
// fixed notation; whole numbers with every digit of their exact value.
std::to_chars_result WriteShortestFixed(char* first, char* last, double value);

// std::to_chars(first, last, value, std::chars_format::fixed, precision): rounded to
// `precision` fraction digits.
std::to_chars_result WriteFixed(char* first, char* last, double value, int precision);

// std::to_chars(first, last, value, std::chars_format::general, precision): `precision`
// significant digits as printf's %g writes them ("0.00676", "6.76e-05").
std::to_chars_result WriteSignificant(char* first, char* last, double value, int precision);

}  // namespace tandelo
