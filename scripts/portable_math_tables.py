#!/usr/bin/env python3
# Prints the coefficient tables of engine/portable_math.cpp, worked out with mpmath (Debian's
# python3-mpmath) at 60 digits, as C++ hexadecimal literals:
#   python3 scripts/portable_math_tables.py > /tmp/tables.inc
# The erfc pieces interpolate erfcx(x) = exp(x^2) erfc(x) at Chebyshev points of each
# interval, written as a polynomial in (x - centre); the tail interpolates x erfcx(x) as a
# polynomial in t = 1 / x^2 over x >= 4. Every table's first coefficient is also given as the
# sum of two doubles, so that it enters the sum with twice the precision.
import mpmath as mp

mp.mp.dps = 60

PIECE_DEGREE = 14  # below 2e-18 relative error on each half unit of x
TAIL_DEGREE = 16   # below 1e-19 relative error for x >= 4
ERF_TERMS = 10     # erf(x) for |x| < 1/4 from its Taylor series, to x^19
EXP_TERMS = 12     # exp(r) - 1 - r for |r| <= ln(2) / 2, to r^13
LOG_TERMS = 10     # log((1 + s) / (1 - s)) - 2s for |s| <= 0.1716, to s^21


def erfcx(x):
    return mp.erfc(x) * mp.exp(x * x)


def tail(t):
    if t == 0:
        return 1 / mp.sqrt(mp.pi)
    x = 1 / mp.sqrt(t)
    return x * erfcx(x)


def interpolate(f, a, b, degree, centre):
    """Coefficients of the polynomial in (x - centre) through f at degree + 1 Chebyshev points."""
    n = degree + 1
    points = [(a + b) / 2 + (b - a) / 2 * mp.cos(mp.pi * (k + mp.mpf(1) / 2) / n) for k in range(n)]
    powers = mp.matrix(n, n)
    values = mp.matrix(n, 1)
    for i, x in enumerate(points):
        for j in range(n):
            powers[i, j] = (x - centre) ** j
        values[i] = f(x)
    solved = mp.lu_solve(powers, values)
    return [solved[j] for j in range(n)]


def literal(value):
    return float(value).hex()


def head(value):
    high = float(value)
    return f"{{{literal(high)}, {literal(value - high)}}}"


def row(coefficients):
    return "{" + ", ".join(literal(c) for c in coefficients) + "}"


pieces = []
for i in range(8):
    a = mp.mpf(1) / 4 if i == 0 else mp.mpf(i) / 2
    b = mp.mpf(i + 1) / 2
    pieces.append(interpolate(erfcx, a, b, PIECE_DEGREE, (a + b) / 2))
tail_coefficients = interpolate(tail, mp.mpf(0), mp.mpf(1) / 16, TAIL_DEGREE, mp.mpf(0))
erf_coefficients = [2 / mp.sqrt(mp.pi) * (-1) ** n / (mp.factorial(n) * (2 * n + 1)) for n in range(ERF_TERMS)]
exp_coefficients = [1 / mp.factorial(j + 2) for j in range(EXP_TERMS)]
log_coefficients = [mp.mpf(2) / (2 * k + 1) for k in range(1, LOG_TERMS + 1)]
ln2 = mp.log(2)
ln2_high = mp.floor(ln2 * 2**32) / 2**32  # 32 bits: k * ln2_high is exact for |k| < 2^21

print(f"constexpr double kLn2High = {literal(ln2_high)};")
print(f"constexpr double kLn2Low = {literal(ln2 - ln2_high)};")
print(f"constexpr double kInverseLn2 = {literal(1 / ln2)};")
print(f"constexpr double kExpSeries[{EXP_TERMS}] = {row(exp_coefficients)};")
print(f"constexpr double kLogSeries[{LOG_TERMS}] = {row(log_coefficients)};")
print(f"constexpr DoubleDouble kErfHead = {head(erf_coefficients[0])};")
print(f"constexpr double kErfSeries[{ERF_TERMS - 1}] = {row(erf_coefficients[1:])};")
print(f"constexpr DoubleDouble kPieceHeads[8] = {{")
for piece in pieces:
    print(f"    {head(piece[0])},")
print("};")
print(f"constexpr double kPieces[8][{PIECE_DEGREE}] = {{")
for piece in pieces:
    print(f"    {row(piece[1:])},")
print("};")
print(f"constexpr DoubleDouble kTailHead = {head(tail_coefficients[0])};")
print(f"constexpr double kTail[{TAIL_DEGREE}] = {row(tail_coefficients[1:])};")
