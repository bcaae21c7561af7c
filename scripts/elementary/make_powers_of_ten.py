#!/usr/bin/env python3
"""Writes numbers/powers_of_ten.h: the powers of ten 10^0 ... 10^38 by which numbers are
scaled, as Real6 fields, and the reciprocal of each significand for dividing by it.

Entry n = 4q + r is T(q) multiplied by ten r times, each product rounded to 40 bits (halfway
cases away from zero, as a Real6 multiplication), T(q) the Real6 nearest to 10^(4q). Its
reciprocal is ceil(2^122 / m), m the significand. Exact integer arithmetic; not part of the
build."""
import sys

from generated_header import opening

BIAS = 129  # exponent bias of Real6
BITS = 40  # significand bits
LARGEST = 38
STEP = 4
RECIPROCAL_BITS = 122


def rounded(n):
    """n = m * 2^shift with m of 40 bits, rounded half up: (m, shift)."""
    shift = n.bit_length() - BITS
    if shift <= 0:
        return n << -shift, shift
    m = n >> shift
    if (n >> (shift - 1)) & 1:
        m += 1
        if m >> BITS:
            m >>= 1
            shift += 1
    return m, shift


out = opening("make_powers_of_ten.py", [
    "10^n for n = 0 ... 38 as Real6 fields: T(q), the Real6 nearest to 10^(4q), multiplied",
    "by ten r times with each product rounded, n = 4q + r; and ceil(2^122 / m) of each",
    "significand m, high and low 64-bit words."], namespace="sixbyte", needs="")
out.append("struct PowerOfTenFields {")
out.append("    std::uint64_t significand;")
out.append("    std::uint8_t exponent;  // biased")
out.append("    std::uint64_t reciprocalHigh;")
out.append("    std::uint64_t reciprocalLow;")
out.append("};")
out.append("")
out.append("inline constexpr PowerOfTenFields powerOfTenFields[] = {")
for n in range(LARGEST + 1):
    q, r = divmod(n, STEP)
    m, shift = rounded(10 ** (STEP * q))
    for _ in range(r):
        m, more = rounded(m * 10)
        shift += more
    reciprocal = -(-(1 << RECIPROCAL_BITS) // m)
    assert reciprocal >> 128 == 0
    out.append("    {0x%010x, %d, 0x%05x, 0x%016x},  // 10^%d" %
               (m, shift + BITS - 1 + BIAS, reciprocal >> 64, reciprocal & ((1 << 64) - 1), n))
out.append("};")
out.append("")
out.append("}  // namespace sixbyte")
sys.stdout.write("\n".join(out) + "\n")
