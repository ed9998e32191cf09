#include "engine/portable_math.h"

#include <cmath>
#include <cstddef>
#include <limits>

namespace tandelo {
namespace {

// A value held as the unevaluated sum of two doubles, the second far below the first's last bit.
struct DoubleDouble {
  double high;
  double low;
};

// Made by scripts/portable_math_tables.py.
constexpr double kLn2High = 0x1.62e42fee00000p-1;
constexpr double kLn2Low = 0x1.a39ef35793c76p-33;
constexpr double kInverseLn2 = 0x1.71547652b82fep+0;
constexpr double kExpSeries[12] = {0x1.0000000000000p-1, 0x1.5555555555555p-3, 0x1.5555555555555p-5, 0x1.1111111111111p-7, 0x1.6c16c16c16c17p-10, 0x1.a01a01a01a01ap-13, 0x1.a01a01a01a01ap-16, 0x1.71de3a556c734p-19, 0x1.27e4fb7789f5cp-22, 0x1.ae64567f544e4p-26, 0x1.1eed8eff8d898p-29, 0x1.6124613a86d09p-33};
constexpr double kLogSeries[10] = {0x1.5555555555555p-1, 0x1.999999999999ap-2, 0x1.2492492492492p-2, 0x1.c71c71c71c71cp-3, 0x1.745d1745d1746p-3, 0x1.3b13b13b13b14p-3, 0x1.1111111111111p-3, 0x1.e1e1e1e1e1e1ep-4, 0x1.af286bca1af28p-4, 0x1.8618618618618p-4};
constexpr DoubleDouble kErfHead = {0x1.20dd750429b6dp+0, 0x1.1ae3a914fed80p-56};
constexpr double kErfSeries[9] = {-0x1.812746b0379e7p-2, 0x1.ce2f21a042be2p-4, -0x1.b82ce31288b51p-6, 0x1.565bcd0e6a53fp-8, -0x1.c02db40040b86p-11, 0x1.f9a326f9b89b7p-14, -0x1.f4d25c3e0c2ebp-17, 0x1.b9e6c9dc651a3p-20, -0x1.5f742ec43e71ap-23};
constexpr DoubleDouble kPieceHeads[8] = {
    {0x1.5f28ade3ca4acp-1, -0x1.29d4ae110b505p-57},
    {0x1.038d54ea3d834p-1, -0x1.ec2134d851665p-55},
    {0x1.78a692138767ap-2, 0x1.4797400f19192p-63},
    {0x1.23cfc2f1dc7e0p-2, 0x1.3b1040eb318c2p-57},
    {0x1.d94446d627932p-3, -0x1.a8198a8216449p-58},
    {0x1.8c9eb68ff27d7p-3, -0x1.bb4e763c64a35p-57},
    {0x1.54a7a08d4bb45p-3, -0x1.6a0d91336bdc9p-61},
    {0x1.2a2af19c14930p-3, -0x1.fa04a06a33f29p-57},
};
constexpr double kPieces[8][14] = {
    {-0x1.3a5c679d7bb59p-1, 0x1.d28c0e1177cd5p-2, -0x1.2e82dbf846fecp-2, 0x1.611afb945d2dcp-3, -0x1.7a16147a55b23p-4, 0x1.78491fa73c331p-5, -0x1.5f774779fcaa8p-6, 0x1.3662c240220a1p-7, -0x1.04aee6f0a3ec1p-8, 0x1.a2698c30fea2ep-10, -0x1.421ccd9c5721bp-11, 0x1.dd582455f7567p-13, -0x1.57b46eabaecd3p-14, 0x1.db6e093dcbaf7p-16},
    {-0x1.78cdd551ee51ap-2, 0x1.d90093ae10928p-3, -0x1.09e77d40e01cep-3, 0x1.1192f5bd6873cp-4, -0x1.054d68296d26ap-5, 0x1.d43a7c7a7c0fap-7, -0x1.8c97dd23cacebp-8, 0x1.3f818962c9a60p-9, -0x1.ec0d293395f67p-11, 0x1.6b984c0138dd8p-12, -0x1.02a04a14e43aap-13, 0x1.635d5fe5fc73cp-15, -0x1.e412f7345926ep-17, 0x1.37d7863ebade2p-18},
    {-0x1.abaacdbfa8b07p-3, 0x1.b56f45eef7e58p-4, -0x1.9b635ac624aacp-5, 0x1.68a25a6641f0fp-6, -0x1.299636d6cc780p-7, 0x1.d1b695aac3b75p-9, -0x1.5b8bc93be2cfcp-10, 0x1.f0fe6fa38ae29p-12, -0x1.55c091473d69dp-13, 0x1.c5704c211f94ap-15, -0x1.22ef171276aeep-16, 0x1.6a0a03aa8bdd0p-18, -0x1.be7acdc5ba9a0p-20, 0x1.06619375fc922p-21},
    {-0x1.0c3d538446447p-3, 0x1.c8d0cef0f810dp-5, -0x1.6cb52fe489456p-6, 0x1.13648a11ffe6ep-7, -0x1.8bf716a8edfb0p-9, 0x1.106bd5c044de2p-10, -0x1.6838884303dbfp-12, 0x1.cb4c687663b55p-14, -0x1.1b291c3426d9dp-15, 0x1.5273fcedd6c81p-17, -0x1.88eee54c7c1b3p-19, 0x1.bc0384dfab0dap-21, -0x1.f14928151e4e0p-23, 0x1.0b240c0b45ac3p-24},
    {-0x1.6a70d2bb37411p-4, 0x1.0615670e25a7bp-5, -0x1.6883f9919a177p-7, 0x1.da595561f7d31p-9, -0x1.2bd251bb2fe84p-10, 0x1.6d7743d3b35a3p-12, -0x1.aed7ebc558f93p-14, 0x1.ec773cc51b889p-16, -0x1.117a6b9b9f74cp-17, 0x1.27af477cc6335p-19, -0x1.37b2d3e2bafe1p-21, 0x1.40e119faabcc4p-23, -0x1.478772de8066dp-25, 0x1.428297084d79cp-27},
    {-0x1.0305781330099p-4, 0x1.43b98bac83823p-6, -0x1.84e9ab30e6ab2p-8, 0x1.c2c72fd72763dp-10, -0x1.f99e41ecb124ep-12, 0x1.131bb16125983p-13, -0x1.2312b25805865p-15, 0x1.2bfb5b0d83f91p-17, -0x1.2da32d24fb79ap-19, 0x1.2856fda52a137p-21, -0x1.1ccb30f457aedp-23, 0x1.0c1223e921938p-25, -0x1.f4a74bd173f40p-28, 0x1.c52907556b237p-30},
    {-0x1.82a8522b868a1p-5, 0x1.a7eddc9ee6425p-7, -0x1.c24b49c47a2c4p-9, 0x1.d085857a17f32p-11, -0x1.d25ebba1c4c85p-13, 0x1.c882f02381739p-15, -0x1.b45d025e9b82ap-17, 0x1.97dd78d660966p-19, -0x1.753cadda71686p-21, 0x1.4ec0940662f33p-23, -0x1.2688f42649504p-25, 0x1.fcf360e689c4dp-28, -0x1.b48194f146c80p-30, 0x1.6c5a759d1a00ap-32},
    {-0x1.2aa6503acda11p-5, 0x1.22f0664f3cbf9p-7, -0x1.1434ae05873abp-9, 0x1.fff032a0df889p-12, -0x1.cfcdea1b1f6c4p-14, 0x1.9b50d0d260eb3p-16, -0x1.65778aaccad91p-18, 0x1.30c2fb3f99919p-20, -0x1.fe3e34cfa3fcap-23, 0x1.a3bee4ac74431p-25, -0x1.53924ed57f3c1p-27, 0x1.0e5ba114e575cp-29, -0x1.ab9e392a1a0ddp-32, 0x1.4a426fe27ac1ep-34},
};
constexpr DoubleDouble kTailHead = {0x1.20dd750429b6dp-1, 0x1.19fc71048d5b9p-57};
constexpr double kTail[16] = {-0x1.20dd750429b69p-2, 0x1.b14c2f863d075p-2, -0x1.0ecf9db2f98e9p+0, 0x1.d9eb53636c0f9p+1, -0x1.0a94507da3f5fp+4, 0x1.6e8a19839f5bep+6, -0x1.29bb72f2fe098p+9, 0x1.16766fe4445fdp+12, -0x1.23e5c02f87893p+15, 0x1.48e27473182d5p+18, -0x1.745a79d285e34p+21, 0x1.83bd679aa9415p+24, -0x1.50daab2a301bbp+27, 0x1.b6d35eaaf29e3p+29, -0x1.72c41ea2c2c97p+31, 0x1.2bf2d962392f5p+32};

template <std::size_t N>
double Polynomial(const double (&coefficients)[N], double t) {
  double sum = coefficients[N - 1];
  for (std::size_t k = N - 1; k-- > 0;) sum = sum * t + coefficients[k];
  return sum;
}

// a + b exactly, when |a| >= |b| or a is 0.
DoubleDouble FastTwoSum(double a, double b) {
  const double sum = a + b;
  return {sum, b - (sum - a)};
}

// a + b exactly.
DoubleDouble TwoSum(double a, double b) {
  const double sum = a + b;
  const double bPart = sum - a;
  return {sum, (a - (sum - bPart)) + (b - bPart)};
}

// x as two halves of 26 bits each, whose products with each other are exact.
DoubleDouble Split(double x) {
  constexpr double kSplitter = 134217729.0;  // 2^27 + 1
  const double scaled = kSplitter * x;
  const double high = scaled - (scaled - x);
  return {high, x - high};
}

// a * b exactly, without a fused multiply-add (arguments below 2^995 in magnitude).
DoubleDouble TwoProduct(double a, double b) {
  const double product = a * b;
  const DoubleDouble x = Split(a);
  const DoubleDouble y = Split(b);
  return {product, ((x.high * y.high - product) + x.high * y.low + x.low * y.high) + x.low * y.low};
}

// exp(y) as (high + low) * 2^scale, |low| below half the last bit of high, for -746 < y < 710.
// y = scale * ln 2 + r with |r| <= ln(2) / 2, r carried in two doubles; exp(r) = 1 + r + r^2 P(r).
DoubleDouble ExpScaled(double y, int& scale) {
  scale = static_cast<int>(y * kInverseLn2 + (y < 0 ? -0.5 : 0.5));
  const double k = scale;
  const double high = y - k * kLn2High;  // exact: k * kLn2High has at most 43 bits
  const double low = k * kLn2Low;
  const double r = high - low;
  const double rLow = (high - r) - low;
  const DoubleDouble onePlusR = FastTwoSum(1.0, r);
  return FastTwoSum(onePlusR.high, onePlusR.low + (r * r * Polynomial(kExpSeries, r) + rLow));
}

// erfcx(x) = exp(x^2) erfc(x) for 1/4 <= x < 27.3, as a double-double.
DoubleDouble ScaledErfc(double x) {
  if (x < 4.0) {
    const int piece = static_cast<int>(x * 2.0);  // [1/4, 1/2), [1/2, 1), ... [7/2, 4)
    const double centre = piece == 0 ? 0.375 : piece * 0.5 + 0.25;
    const double t = x - centre;  // exact: x lies within a factor of two of the centre
    const DoubleDouble& head = kPieceHeads[piece];
    return FastTwoSum(head.high, t * Polynomial(kPieces[piece], t) + head.low);
  }
  const double t = 1.0 / (x * x);
  const DoubleDouble numerator = FastTwoSum(kTailHead.high, t * Polynomial(kTail, t) + kTailHead.low);
  // (numerator) / x, the quotient's remainder giving the low part.
  const double quotient = numerator.high / x;
  const DoubleDouble back = TwoProduct(quotient, x);
  return {quotient, (((numerator.high - back.high) - back.low) + numerator.low) / x};
}

}  // namespace

double Log(double x) {
  if (std::isnan(x) || x < 0.0) return std::numeric_limits<double>::quiet_NaN();
  if (x == 0.0) return -std::numeric_limits<double>::infinity();
  if (std::isinf(x)) return x;
  // x = m * 2^e with sqrt(1/2) < m <= sqrt(2); log(m) = 2 atanh(s), s = (m - 1) / (m + 1).
  int e = 0;
  double m = 2.0 * std::frexp(x, &e);
  --e;
  if (m > 0x1.6a09e667f3bcdp+0) {  // sqrt(2)
    m *= 0.5;
    ++e;
  }
  const double f = m - 1.0;  // exact
  const DoubleDouble denominator = FastTwoSum(2.0, f);
  const double s = f / denominator.high;
  const DoubleDouble back = TwoProduct(s, denominator.high);
  const double sLow = (((f - back.high) - back.low) - s * denominator.low) / denominator.high;
  const double z = s * s;
  const double tail = 2.0 * sLow + s * (z * Polynomial(kLogSeries, z));
  const double k = e;
  const DoubleDouble sum = TwoSum(k * kLn2High, 2.0 * s);  // both exact
  return sum.high + (sum.low + (tail + k * kLn2Low));
}

double Exp(double x) {
  if (std::isnan(x)) return x;
  if (x >= 710.0) return std::numeric_limits<double>::infinity();
  if (x <= -746.0) return 0.0;
  int scale = 0;
  const DoubleDouble value = ExpScaled(x, scale);
  return std::ldexp(value.high + value.low, scale);
}

double Erfc(double x) {
  if (std::isnan(x)) return x;
  if (std::fabs(x) < 0.25) {
    // 1 - erf(x), erf(x) = x (c0 + x^2 Q(x^2)) from its Taylor series; x c0 kept exact.
    const DoubleDouble leading = TwoProduct(x, kErfHead.high);
    const double rest = leading.low + x * kErfHead.low + x * (x * x) * Polynomial(kErfSeries, x * x);
    const DoubleDouble difference = TwoSum(1.0, -leading.high);
    return difference.high + (difference.low - rest);
  }
  if (x < 0.0) return 2.0 - Erfc(-x);
  if (x >= 27.3) return 0.0;  // below half the smallest double
  // erfc(x) = exp(-x^2) erfcx(x), with x^2 held exactly in two parts.
  const DoubleDouble square = TwoProduct(x, x);
  int scale = 0;
  DoubleDouble decay = ExpScaled(-square.high, scale);
  decay.low -= decay.high * square.low;  // exp(-low) = 1 - low to far below the last bit
  const DoubleDouble scaled = ScaledErfc(x);
  const DoubleDouble product = TwoProduct(decay.high, scaled.high);
  return std::ldexp(product.high + (product.low + (decay.high * scaled.low + decay.low * scaled.high)), scale);
}

}  // namespace tandelo
