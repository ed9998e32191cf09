// The portable number texts (what the WebAssembly build uses) against the standard library's
// own: the same bytes in every notation, the same values and errors when read.
#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "engine/portable_number_chars.h"

namespace tandelo {
namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();

// Powers of ten, values next to a double's ends and to 2^53, halfway cases, signed zeros.
std::vector<double> AwkwardValues() {
  // 0.0005 as a double lies just above the decimal half, so three fraction digits give 0.001,
  // while 2.5 is an exact tie and gives 2 with none. No double holds 9007199254740993, which is
  // 2^53 + 1, so that literal becomes 9007199254740992.
  std::vector<double> values = {0.0,     1e23,    1e22,   1e21,   1e16,   1e15,    1e5,   123456,
                                1e-5,    1.5e-5,  1e-7,   0.1,    0.5,    2.5,     0.0005, 0.0015,
                                5e-324,  2.2250738585072014e-308, 1.7976931348623157e308,
                                9007199254740993.0, 18014398509481984.0, 123456789012345680000.0,
                                4.35e20, 0.9995,  0.99995, kInfinity, std::nan("")};
  const std::size_t count = values.size();
  // The count is taken before the loop because push_back grows the vector, and a loop up to its
  // current size would never end.
  for (std::size_t k = 0; k < count; ++k) values.push_back(-values[k]);
  return values;
}

// Bit patterns of every size, decimal-looking values of every scale, and large whole numbers.
std::vector<double> RandomValues() {
  std::mt19937_64 random(11);
  std::vector<double> values;
  for (int i = 0; i < 20000; ++i) {
    // Random bits spread over all exponents, which a uniform range of values would hardly do.
    const double bits = std::bit_cast<double>(random());
    if (!std::isnan(bits)) values.push_back(bits);
    // At most eight digits over 10^0 to 10^24, for instance 12345678 / 10^3 = 12345.678.
    const double decimal = static_cast<double>(random() % 100000000) / std::pow(10.0, static_cast<double>(random() % 25));
    values.insert(values.end(), {decimal, decimal * std::pow(10.0, static_cast<double>(random() % 30)),
                                 static_cast<double>(random() % (std::uint64_t{1} << 60))});
  }
  return values;
}

using Writer = std::to_chars_result (*)(char*, char*, double);

// The writers add no terminating null, so the length comes from result.ptr.
std::string Text(char* buffer, std::to_chars_result result) {
  EXPECT_EQ(result.ec, std::errc());
  return std::string(buffer, result.ptr);
}

// Texts are compared, not values, so -0 and NaN are told apart too. 800 characters are ample: the
// largest double has 309 whole digits and takes 331 characters with a sign, a point and 20
// fraction digits.
void ExpectSameTexts(const std::vector<double>& values) {
  char expected[800];
  char actual[800];
  // The size of expected serves for both arrays, so the two must stay equally long.
  const auto end = [](char* buffer) { return buffer + sizeof expected; };
  for (const double value : values) {
    ASSERT_EQ(Text(actual, portable::WriteShortest(actual, end(actual), value)),
              Text(expected, std::to_chars(expected, end(expected), value)))
        << value;
    ASSERT_EQ(Text(actual, portable::WriteShortestFixed(actual, end(actual), value)),
              Text(expected, std::to_chars(expected, end(expected), value, std::chars_format::fixed)))
        << value;
    for (const int precision : {0, 1, 3, 4, 17, 20}) {
      ASSERT_EQ(Text(actual, portable::WriteFixed(actual, end(actual), value, precision)),
                Text(expected, std::to_chars(expected, end(expected), value, std::chars_format::fixed, precision)))
          << value << " to " << precision << " fraction digits";
    }
    // The notation depends on the precision: 123456 to 3 digits is 1.23e+05, to 6 digits it stays
    // 123456.
    for (const int precision : {1, 3, 6, 17}) {
      ASSERT_EQ(Text(actual, portable::WriteSignificant(actual, end(actual), value, precision)),
                Text(expected, std::to_chars(expected, end(expected), value, std::chars_format::general, precision)))
          << value << " to " << precision << " significant digits";
    }
  }
}

TEST(PortableNumberChars, WritesWhatToCharsWritesForAwkwardValues) { ExpectSameTexts(AwkwardValues()); }

TEST(PortableNumberChars, WritesWhatToCharsWritesForRandomValues) { ExpectSameTexts(RandomValues()); }

TEST(PortableNumberChars, ReportsARoomTooSmallAsToCharsDoes) {
  // One character short of the four that "0.25" needs.
  char buffer[3];
  const auto result = portable::WriteShortest(buffer, buffer + sizeof buffer, 0.25);
  EXPECT_EQ(result.ec, std::errc::value_too_large);
  EXPECT_EQ(result.ptr, buffer + sizeof buffer);
}

void ExpectSameReading(const std::string& text) {
  // from_chars leaves its target alone on failure. Starting both at 7.0 shows whether ReadDouble
  // does the same, as the bits are compared even after an error; they also tell -0 from 0.
  double expected = 7.0;
  double actual = 7.0;
  const auto want = std::from_chars(text.data(), text.data() + text.size(), expected);
  const auto got = portable::ReadDouble(text.data(), text.data() + text.size(), actual);
  EXPECT_EQ(got.ec, want.ec) << text;
  EXPECT_EQ(got.ptr - text.data(), want.ptr - text.data()) << text;
  EXPECT_EQ(std::bit_cast<std::uint64_t>(actual), std::bit_cast<std::uint64_t>(expected)) << text;
}

TEST(PortableNumberChars, ReadsWhatFromCharsReadsAndRefuses) {
  // The long literals sit on either side of a rounding limit: 2.4703282292062327e-324 is just
  // under half the smallest subnormal and ...328e-324 just over it; 1.7976931348623158e308 still
  // rounds to the largest double, ...159e308 is out of range.
  for (const char* text : {"1e400", "-1e400", "1e-400", "-1e-400", "0e400", "0.0000e-999", "1e-310", "4e-324",
                           "2e-324", "3e-324", "2.4703282292062327e-324", "2.4703282292062328e-324",
                           "1.7976931348623158e308", "1.7976931348623159e308", "inf", "-infinity", "nan", "+1", "",
                           "-", ".5", "5.", "e5", "1e", "1e+", "0x10", "00012", "1,5", "1.2.3", " 1", "-0"}) {
    ExpectSameReading(text);
  }
}

TEST(PortableNumberChars, ReadsBackEveryTextItWrites) {
  std::mt19937_64 random(13);
  for (const double value : RandomValues()) {
    char buffer[64];
    ExpectSameReading(std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr));
    // With 1 to 20 digits the text often names another double than value, so the reading is held
    // against from_chars and not against value.
    const int precision = static_cast<int>(random() % 20) + 1;
    ExpectSameReading(std::string(
        buffer, std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, precision).ptr));
  }
}

}  // namespace
}  // namespace tandelo
