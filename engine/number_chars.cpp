#include "engine/number_chars.h"

#if !defined(__cpp_lib_to_chars)
#include "engine/portable_number_chars.h"
#endif

namespace tandelo {

// libstdc++ announces floating-point charconv with __cpp_lib_to_chars; libc++ before 20 does
// not, as it lacks from_chars for doubles.
#if defined(__cpp_lib_to_chars)

std::from_chars_result ReadDouble(const char* first, const char* last, double& value) {
  return std::from_chars(first, last, value);
}
std::to_chars_result WriteShortest(char* first, char* last, double value) { return std::to_chars(first, last, value); }
std::to_chars_result WriteShortestFixed(char* first, char* last, double value) {
  return std::to_chars(first, last, value, std::chars_format::fixed);
}
std::to_chars_result WriteFixed(char* first, char* last, double value, int precision) {
  return std::to_chars(first, last, value, std::chars_format::fixed, precision);
}
std::to_chars_result WriteSignificant(char* first, char* last, double value, int precision) {
  return std::to_chars(first, last, value, std::chars_format::general, precision);
}

#else

std::from_chars_result ReadDouble(const char* first, const char* last, double& value) {
  return portable::ReadDouble(first, last, value);
}
std::to_chars_result WriteShortest(char* first, char* last, double value) {
  return portable::WriteShortest(first, last, value);
}
std::to_chars_result WriteShortestFixed(char* first, char* last, double value) {
  return portable::WriteShortestFixed(first, last, value);
}
std::to_chars_result WriteFixed(char* first, char* last, double value, int precision) {
  return portable::WriteFixed(first, last, value, precision);
}
std::to_chars_result WriteSignificant(char* first, char* last, double value, int precision) {
  return portable::WriteSignificant(first, last, value, precision);
}

#endif

}  // namespace tandelo
