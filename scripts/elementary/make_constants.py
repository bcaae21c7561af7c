#!/usr/bin/env python3
"""Writes numbers/elementary_constants.h: the constants and tables of the elementary functions
as 384-bit two's complement fixed-point numbers (value * 2^376, highest word first), each
the floor of the exact value, so that any number of leading words is the floor at that
precision. Needs mpmath; not part of the build."""
import sys
from mpmath import mp, mpf, log, exp, atan, pi, floor

from generated_header import opening

mp.prec = 600
WORDS = 6
FRACTION_BITS = 64 * WORDS - 8

def words(value):
    n = int(floor(value * mpf(2) ** FRACTION_BITS))
    n &= (1 << (64 * WORDS)) - 1  # two's complement
    parts = [(n >> (64 * (WORDS - 1 - i))) & ((1 << 64) - 1) for i in range(WORDS)]
    return "{" + ", ".join("0x%016x" % p for p in parts) + "}"

def reduction_factor(i):
    # The 10-bit factor c_i * 512 that brings m near i/64 close to 1: round(2^15 / i).
    return (2 ** 16 // i + 1) // 2

out = opening("make_constants.py", [
    "Each entry is floor(value * 2^376) as a 384-bit two's complement number,",
    "highest 64-bit word first."])
out.append("using ConstantWords = std::uint64_t[%d];" % WORDS)
out.append("")
out.append("inline constexpr ConstantWords ln2Words = %s;" % words(log(2)))
out.append("inline constexpr ConstantWords inverseLn2Words = %s;" % words(1 / log(2)))
out.append("inline constexpr ConstantWords halfPiWords = %s;" % words(pi / 2))
out.append("inline constexpr ConstantWords twoOverPiWords = %s;" % words(2 / pi))
out.append("")
out.append("// ln(round(2^15 / i) / 512) for i = 48 ... 96.")
out.append("inline constexpr int logTableFirst = 48;")
out.append("inline constexpr int logTableLast = 96;")
out.append("inline constexpr ConstantWords logTable[] = {")
for i in range(48, 97):
    out.append("    %s,  // %d" % (words(log(mpf(reduction_factor(i)) / 512)), i))
out.append("};")
out.append("")
out.append("// e^(j / 64) for j = -24 ... 24.")
out.append("inline constexpr int expTableFirst = -24;")
out.append("inline constexpr int expTableLast = 24;")
out.append("inline constexpr ConstantWords expTable[] = {")
for j in range(-24, 25):
    out.append("    %s,  // %d" % (words(exp(mpf(j) / 64)), j))
out.append("};")
out.append("")
out.append("// arctan(j / 64) for j = 0 ... 64.")
out.append("inline constexpr ConstantWords arctanTable[] = {")
for j in range(0, 65):
    out.append("    %s,  // %d" % (words(atan(mpf(j) / 64)), j))
out.append("};")
out.append("")
out.append("}  // namespace sixbyte::elementary")
sys.stdout.write("\n".join(out) + "\n")
