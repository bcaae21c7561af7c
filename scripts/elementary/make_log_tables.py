#!/usr/bin/env python3
"""Writes numbers/log_tables.h: the tables of the logarithm's 64-bit path, rounded to nearest:
the multiples e ln 2, each on the finest grid 2^-(63 - g) on which every logarithm of its
binade stays below 1 in magnitude, and two reduction tables whose logarithms are scaled by 2^64
(modulo 2^64: two's complement where they are negative).

For x = m 2^e with the significand m = s 2^-39 in [1, 2):
- first step: i = round(128 m) = 128 ... 256, factor c1 = round(2^24 / i) 2^-17, so that
  t1 = m c1 - 1 is exact on a grid of 2^-56;
- second step: j = round(t1 2^12), factor c2 = round(2^32 / (4096 + j)) 2^-20, and
  t2 = (1 + t1) c2 - 1, exact with 76 fraction bits and cut (towards minus infinity) to a grid
  of 2^-64 or coarser.
Each entry holds its factor and -ln(factor). The script checks, exactly in integers over
every significand, the ranges the error analysis in elementary.cpp relies on: the range of j
and the bound on |t2|. Needs mpmath; not part of the build."""
import sys
from mpmath import mp, mpf, log, nint

from generated_header import opening

mp.prec = 300
GRID = 56  # fraction bits of the grid
BIAS = 129  # exponent bias of Real6
FIRST_BITS = 17  # fraction bits of c1
SECOND_BITS = 20  # fraction bits of c2
SECOND_INDEX_BITS = 12
T2_BOUND_BITS = 12.9  # |t2| < 2^-12.9 is checked below

def scaled(value):  # value * 2^64 rounded to nearest, |value| < 1, modulo 2^64
    n = int(nint(value * mpf(2) ** 64))
    assert -(1 << 64) < n < (1 << 64)
    return n % (1 << 64)

def first_factor(i):
    return (2 ** 25 // i + 1) // 2  # round(2^24 / i)

def second_factor(j):
    return (2 ** 33 // (4096 + j) + 1) // 2  # round(2^32 / (4096 + j))

def round_half_up(numerator, denominator):
    return (2 * numerator + denominator) // (2 * denominator)

# First step: t1 on the grid is s c1 - 2^56 exactly; it grows with s, so its extremes over the
# significands with one i are at the ends of their range.
t1_low, t1_high = 0, 0
for i in range(128, 257):
    s_low = max(1 << 39, (i << 32) - (1 << 31))
    s_high = min((1 << 40) - 1, (i << 32) + (1 << 31) - 1)
    assert round_half_up(s_low, 1 << 32) == i and round_half_up(s_high, 1 << 32) == i
    c = first_factor(i)
    assert s_high * c < 1 << 63
    t1_low = min(t1_low, s_low * c - (1 << GRID))
    t1_high = max(t1_high, s_high * c - (1 << GRID))

# Second step: j = round(t1 2^12), t2 2^76 = (2^56 + t1) (c2 2^20) - 2^76 exactly.
SHIFT = GRID - SECOND_INDEX_BITS
j_low = round_half_up(t1_low, 1 << SHIFT)
j_high = round_half_up(t1_high, 1 << SHIFT)
t2_largest = 0
for j in range(j_low, j_high + 1):
    c = second_factor(j)
    ends = (max(t1_low, (j << SHIFT) - (1 << (SHIFT - 1))),
            min(t1_high, (j << SHIFT) + (1 << (SHIFT - 1)) - 1))
    for t1 in ends:
        assert round_half_up(t1, 1 << SHIFT) == j
        t2 = ((1 << GRID) + t1) * c - (1 << (GRID + SECOND_BITS))
        t2_largest = max(t2_largest, abs(t2))
# t2 cut to a grid of 2^-64 moves by less than 2^-64 = 2^12 units of 2^-76.
FINE = 64
assert mpf(t2_largest + (1 << (GRID + SECOND_BITS - FINE))) < mpf(2) ** (GRID + SECOND_BITS - T2_BOUND_BITS)

out = opening("make_log_tables.py", [
    "The tables of the logarithm's 64-bit path: e ln 2 on a grid for each e, and the two reduction",
    "steps, whose entries hold a factor c (a whole number over a power of two) and -ln c."])
out.append("struct LogReduction {")
out.append("    std::uint64_t minusLog;  // -ln(factor * 2^-bits) * 2^64, rounded to nearest, modulo 2^64")
out.append("    std::uint32_t factor;")
out.append("};")
out.append("")
out.append("// e ln 2 for the biased exponents b = 0 ... 255, e = b - %d: value = e ln 2 * 2^(63 - shift),"
           % BIAS)
out.append("// rounded to nearest, with the least shift g >= 0 for which every |ln x| of the binade")
out.append("// [2^e, 2^(e + 1)), at most max(|e|, |e + 1|) ln 2, is below 2^g (1 - 2^-20).")
out.append("struct LogOfTwoPower {")
out.append("    std::int64_t value;")
out.append("    int shift;")
out.append("};")
out.append("inline constexpr LogOfTwoPower logOfTwoPowers[] = {")
for b in range(256):
    e = b - BIAS
    largest = max(abs(e), abs(e + 1)) * log(2)
    g = 0
    while largest >= mpf(2) ** g * (1 - mpf(2) ** -20):
        g += 1
    value = int(nint(e * log(2) * mpf(2) ** (63 - g)))
    assert abs(value) < 1 << 63
    out.append("    {%d, %d},  // %d" % (value, g, b))
out.append("};")
out.append("")
out.append("// For i = round(128 m) = 128 ... 256: factor round(2^24 / i), c1 = factor * 2^-%d." %
           FIRST_BITS)
out.append("// Over all significands, t1 = m c1 - 1 lies in [%d, %d] * 2^-%d." %
           (t1_low, t1_high, GRID))
out.append("inline constexpr int logFirstStepBits = %d;" % FIRST_BITS)
out.append("inline constexpr LogReduction logFirstSteps[] = {")
for i in range(128, 257):
    c = first_factor(i)
    out.append("    {0x%016x, %d},  // %d" % (scaled(-log(mpf(c) / 2 ** FIRST_BITS)), c, i))
out.append("};")
out.append("")
out.append("// For j = round(t1 2^%d) = %d ... %d: factor round(2^32 / (4096 + j)), c2 = factor * 2^-%d."
           % (SECOND_INDEX_BITS, j_low, j_high, SECOND_BITS))
out.append("// Over all t1, t2 = (1 + t1) c2 - 1 is at most %d * 2^-%d in magnitude; cut to a"
           % (t2_largest, GRID + SECOND_BITS))
out.append("// grid of 2^-%d or coarser, it stays below 2^-%s." % (FINE, T2_BOUND_BITS))
out.append("inline constexpr int logSecondStepBits = %d;" % SECOND_BITS)
out.append("inline constexpr int logSecondStepIndexBits = %d;" % SECOND_INDEX_BITS)
out.append("inline constexpr int logSecondStepFirst = %d;" % j_low)
out.append("inline constexpr LogReduction logSecondSteps[] = {")
for j in range(j_low, j_high + 1):
    c = second_factor(j)
    out.append("    {0x%016x, %d},  // %d" % (scaled(-log(mpf(c) / 2 ** SECOND_BITS)), c, j))
out.append("};")
out.append("")
out.append("}  // namespace sixbyte::elementary")
sys.stdout.write("\n".join(out) + "\n")
