// Logarithm, exponential and complementary error function built from IEEE basic operations
// only (+, -, *, /, sqrt, each correctly rounded, and exact scaling by powers of two), so that
// every build, the native one and the WebAssembly one alike, gives the same bits for the same
// argument. The C libraries' log, exp and erfc are accurate too, but not bit for bit alike:
// their last bit may differ between glibc (with its variants for processors with fused
// multiply-add) and Emscripten's musl. Both stay within about one unit in the last place of the exact value.
#pragma once

namespace tandelo {

// The natural logarithm: NaN below 0, -infinity at 0. Within 0.52 units in the last place.
double Log(double x);

// The exponential function: +infinity from x = 709.79 on, 0 below -745.14 (subnormal results
// between). Within 0.52 units in the last place where the result is a normal double.
double Exp(double x);

// The complementary error function, 1 - erf(x): 2 toward -infinity, 0 from x = 27.3 on.
// Within 0.65 units in the last place where the result is a normal double.
double Erfc(double x);

}  // namespace tandelo
