#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>

#include "engine/portable_math.h"

namespace {

using tandelo::Erfc;
using tandelo::Exp;
using tandelo::Log;

// How many doubles lie between a and b, of the same sign and finite.
std::uint64_t UlpsApart(double a, double b) {
  const auto ordered = [](double x) {
    const auto bits = std::bit_cast<std::int64_t>(x);
    return bits < 0 ? std::numeric_limits<std::int64_t>::min() - bits : bits;
  };
  const std::int64_t difference = ordered(a) - ordered(b);
  return static_cast<std::uint64_t>(difference < 0 ? -difference : difference);
}

struct Case {
  double x;
  double exact;  // the exact value rounded to the nearest double (mpmath, 60 digits)
};

// Each branch and its edges: subnormal arguments, both sides of sqrt(2) and of 1, the largest
// double; exp's subnormal results, both sides of ln(2) / 2 and 0, the largest result; erfc's series below 1/4, each interpolated piece, the tail from 4, a subnormal
// result, negative arguments.
constexpr Case kLogCases[] = {
    {0x0.0000000000001p-1022, -0x1.74385446d71c3p+9}, {0x1.0000000000000p-1022, -0x1.6232bdd7abcd2p+9},
    {0x1.56e1fc2f8f359p-997, -0x1.5963447f87fb5p+9},  {0x1.999999999999ap-4, -0x1.26bb1bbb55515p+1},
    {0x1.0000000000000p-1, -0x1.62e42fefa39efp-1},    {0x1.6a09e667f3bcdp-1, -0x1.62e42fefa39eep-2},
    {0x1.fffffffffffffp-1, -0x1.0000000000000p-53},   {0x1.0000000000001p+0, 0x1.fffffffffffffp-53},
    {0x1.6a09e667f3bcdp+0, 0x1.62e42fefa39f0p-2},     {0x1.6a09e667f3bcep+0, 0x1.62e42fefa39f3p-2},
    {0x1.0000000000000p+1, 0x1.62e42fefa39efp-1},     {0x1.8000000000000p+1, 0x1.193ea7aad030bp+0},
    {0x1.4000000000000p+3, 0x1.26bb1bbb55516p+1},     {0x1.e847f00000001p+20, 0x1.d046eb8b8ab58p+3},
    {0x1.7e43c8800759cp+996, 0x1.5963447f87fb5p+9},   {0x1.fffffffffffffp+1023, 0x1.62e42fefa39efp+9},
};
constexpr Case kExpCases[] = {
    {-0x1.74385446d71c3p+9, 0x0.0000000000001p-1022}, {-0x1.7480000000000p+9, 0x0.0000000000001p-1022},
    {-0x1.6240000000000p+9, 0x0.e6cf6d08897acp-1022}, {-0x1.62e42fefa39efp+9, 0x0.400000000001bp-1022},
    {-0x1.4800000000000p+4, 0x1.57a3afeed00abp-30},   {-0x1.0000000000000p+0, 0x1.78b56362cef38p-2},
    {-0x1.62e42fefa39efp-2, 0x1.6a09e667f3bcdp-1},    {-0x1.b7cdfd9d7bdbbp-34, 0x1.ffffffff24190p-1},
    {0x1.0000000000000p-60, 0x1.0000000000000p+0},    {0x1.4f8b588e368f1p-17, 0x1.0000a7c5e340ep+0},
    {0x1.0000000000000p-1, 0x1.a61298e1e069cp+0},     {0x1.62e42fefa39efp-2, 0x1.6a09e667f3bccp+0},
    {0x1.0000000000000p+0, 0x1.5bf0a8b145769p+1},     {0x1.4000000000000p+1, 0x1.85d6fd931e0bbp+3},
    {0x1.2e00000000000p+5, 0x1.60902930f5fedp+54},    {0x1.2c40000000000p+8, 0x1.1fda3eaeb3d0ep+433},
    {0x1.62e42fefa39efp+9, 0x1.fffffffffff2ap+1023},
};
constexpr Case kErfcCases[] = {
    {0x1.56e1fc2f8f359p-997, 0x1.0000000000000p+0},  {0x1.b7cdfd9d7bdbbp-34, 0x1.ffffffff07ddep-1},
    {0x1.999999999999ap-4, 0x1.c66b42bb60999p-1},    {0x1.ffffffffffffcp-3, 0x1.728558ee694fdp-1},
    {0x1.0000000000000p-2, 0x1.728558ee694fcp-1},    {0x1.3333333333333p-2, 0x1.57be3bbf10af8p-1},
    {0x1.8000000000000p-1, 0x1.27c6d14c5e341p-2},    {0x1.0000000000000p+0, 0x1.4226162fbddd5p-3},
    {0x1.8000000000000p+0, 0x1.15aaa8ec85205p-5},    {0x1.4000000000000p+1, 0x1.aab859b20ac9ep-12},
    {0x1.fffffffffffffp+1, 0x1.08ddd13bd35f8p-26},   {0x1.0000000000000p+2, 0x1.08ddd13bd35e7p-26},
    {0x1.8000000000000p+2, 0x1.8cf81557d20b6p-56},   {0x1.4000000000000p+3, 0x1.7d8a7f2a8a2d0p-149},
    {0x1.4000000000000p+4, 0x1.b54f244df93dfp-583},  {0x1.a000000000000p+4, 0x1.284bfe1cdea24p-981},
    {0x1.b000000000000p+4, 0x0.0000000019e0fp-1022}, {-0x1.999999999999ap-4, 0x1.1cca5ea24fb33p+0},
    {-0x1.0000000000000p+0, 0x1.d7bb3d3a08445p+0},   {-0x1.8000000000000p+2, 0x1.0000000000000p+1},
};

TEST(PortableMath, LogExpAndErfcAreWithinOneUnitOfTheExactValue) {
  for (const Case& c : kLogCases) EXPECT_LE(UlpsApart(Log(c.x), c.exact), 1u) << "log " << std::hexfloat << c.x;
  for (const Case& c : kExpCases) EXPECT_LE(UlpsApart(Exp(c.x), c.exact), 1u) << "exp " << std::hexfloat << c.x;
  for (const Case& c : kErfcCases) EXPECT_LE(UlpsApart(Erfc(c.x), c.exact), 1u) << "erfc " << std::hexfloat << c.x;
}

// The C library is the second opinion over many arguments: glibc's log and exp are within
// about half a unit, so the two differ by one unit at most; its erfc errs by up to 2.6 units itself.
TEST(PortableMath, AgreesWithTheCLibraryOverManyArguments) {
  std::mt19937_64 random(20240519);
  const auto uniform = [&random](double low, double high) {
    return low + (high - low) * static_cast<double>(random() >> 11) * 0x1p-53;
  };
  for (int k = 0; k < 100000; ++k) {
    const double wide = std::exp(uniform(-744.0, 709.0));
    ASSERT_LE(UlpsApart(Log(wide), std::log(wide)), 1u) << std::hexfloat << wide;
    const double near = uniform(0.01, 100.0);  // the ratios Fisher's z takes the logarithm of
    ASSERT_LE(UlpsApart(Log(near), std::log(near)), 1u) << std::hexfloat << near;
    const double exponent = uniform(-708.0, 709.0);
    ASSERT_LE(UlpsApart(Exp(exponent), std::exp(exponent)), 1u) << std::hexfloat << exponent;
    const double x = uniform(-1.0, 27.0);
    ASSERT_LE(UlpsApart(Erfc(x), std::erfc(x)), 3u) << std::hexfloat << x;
    const double chiSquare = uniform(0.0, 60.0);  // the p of a chi-square with one degree of freedom
    const double root = std::sqrt(chiSquare / 2.0);
    ASSERT_LE(UlpsApart(Erfc(root), std::erfc(root)), 3u) << std::hexfloat << root;
  }
}

TEST(PortableMath, EndsOfTheRangeAndNonNumbers) {
  constexpr double kInfinity = std::numeric_limits<double>::infinity();
  constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
  EXPECT_EQ(Log(1.0), 0.0);
  EXPECT_EQ(Log(0.0), -kInfinity);
  EXPECT_EQ(Log(-0.0), -kInfinity);
  EXPECT_EQ(Log(kInfinity), kInfinity);
  EXPECT_TRUE(std::isnan(Log(-1.0)));
  EXPECT_TRUE(std::isnan(Log(kNaN)));
  EXPECT_EQ(Exp(0.0), 1.0);
  EXPECT_EQ(Exp(709.79), kInfinity);
  EXPECT_EQ(Exp(kInfinity), kInfinity);
  EXPECT_EQ(Exp(-745.2), 0.0);
  EXPECT_EQ(Exp(-kInfinity), 0.0);
  EXPECT_TRUE(std::isnan(Exp(kNaN)));
  EXPECT_EQ(Erfc(0.0), 1.0);
  EXPECT_EQ(Erfc(-0.0), 1.0);
  EXPECT_EQ(Erfc(27.3), 0.0);
  EXPECT_EQ(Erfc(kInfinity), 0.0);
  EXPECT_EQ(Erfc(-kInfinity), 2.0);
  EXPECT_TRUE(std::isnan(Erfc(kNaN)));
  EXPECT_GT(Erfc(27.2), 0.0);  // the last subnormal results
}

}  // namespace
