#!/usr/bin/env python3
"""Writes exact_tables.h: exact Real6 results for the unit tests, computed here from the
definitions alone with exact rational arithmetic and mpmath, never with the code under test.

    python3 tests/reference/make_tables.py        # rewrites tests/reference/exact_tables.h

Needs mpmath (1.3). Not part of the build: the header it writes is checked in.

The model: a Real6 is (negative, exponent e biased by 129, 40-bit significand m with its top
bit set), value (-1)^negative * m * 2^(e - 129 - 39); e = 0 is zero. Every operation rounds
its exact result to 40 bits, halfway cases away from zero; addition first aligns the smaller
operand keeping 8 bits below the larger's significand and drops what falls further out. The
elementary functions are the mathematical value rounded once (mpmath at 300 bits). Such a
value is only taken when it lies at least 2^-16 of a unit in the last place away from a
halfway point, so that any implementation accurate to far below half a unit (a rounded wider
library value, or a correctly rounded one) gives the same Real6; a case too close to a
halfway point stops the script, to be replaced by another.
"""

import os
import random
import sys
from fractions import Fraction

import mpmath

mpmath.mp.prec = 300

BIAS = 129
BITS = 40
TOP = 1 << (BITS - 1)
HALFWAY_MARGIN = Fraction(1, 1 << 16)


class Overflow(Exception):
    pass


class TooCloseToHalfway(Exception):
    pass


# ---------------------------------------------------------------------------------------
# Real6 values and the rounding step


class R:
    __slots__ = ("neg", "e", "m")

    def __init__(self, neg, e, m):
        self.neg, self.e, self.m = neg, e, m if e else 0

    def value(self):
        if self.e == 0:
            return Fraction(0)
        v = Fraction(self.m) * Fraction(2) ** (self.e - BIAS - (BITS - 1))
        return -v if self.neg else v

    def is_zero(self):
        return self.e == 0

    def key(self):
        return (self.neg, self.e, self.m)

    def __eq__(self, other):
        return self.key() == other.key()

    def cpp(self):
        return "{%s, %d, 0x%010X}" % ("true" if self.neg else "false", self.e, self.m)


ZERO = R(False, 0, 0)


def floor_log2(x):
    """floor(log2(x)) for a positive Fraction."""
    k = x.numerator.bit_length() - x.denominator.bit_length()
    if Fraction(2) ** k > x:
        k -= 1
    return k


def scaled_to_significand(x):
    """For x > 0: (s, k) with s = x * 2^k in [2^39, 2^40)."""
    k = (BITS - 1) - floor_log2(x)
    return x * Fraction(2) ** k, k


def round_exact(x, margin_check=False):
    """The Real6 nearest to the exact rational x, halfway cases away from zero."""
    if x == 0:
        return ZERO
    neg = x < 0
    s, k = scaled_to_significand(abs(x))
    q = s.numerator // s.denominator
    rest = s - q
    if margin_check and abs(rest - Fraction(1, 2)) < HALFWAY_MARGIN:
        raise TooCloseToHalfway(float(x))
    if rest >= Fraction(1, 2):
        q += 1
        if q == 1 << BITS:
            q >>= 1
            k -= 1
    e = -k + (BITS - 1) + BIAS
    if e > 255:
        raise Overflow()
    if e < 1:
        return ZERO
    return R(neg, e, q)


def whole(n):
    return round_exact(Fraction(n))


def neg(a):
    return R(not a.neg, a.e, a.m) if not a.is_zero() else R(not a.neg, 0, 0)


def signed_neg(a):
    """The sign of the grammar: a zero stays a zero without sign."""
    return ZERO if a.is_zero() else neg(a)


def absolute(a):
    return R(False, a.e, a.m)


# ---------------------------------------------------------------------------------------
# The four operations


def magnitude_key(a):
    return (a.e, a.m)


def add(a, b):
    if b.is_zero():
        return a
    if a.is_zero():
        return b
    larger, smaller = (a, b) if magnitude_key(a) >= magnitude_key(b) else (b, a)
    distance = larger.e - smaller.e
    if distance >= BITS + 1:
        return larger
    guard = 8
    big = larger.m << guard
    little = (smaller.m << guard) >> distance
    total = big + little if larger.neg == smaller.neg else big - little
    exact = Fraction(total) * Fraction(2) ** (larger.e - BIAS - (BITS - 1) - guard)
    return round_exact(-exact if larger.neg else exact)


def sub(a, b):
    return add(a, neg(b))


def mul(a, b):
    return round_exact(a.value() * b.value())


def div(a, b):
    assert not b.is_zero()
    return round_exact(a.value() / b.value())


def integer_part(a):
    v = a.value()
    t = abs(v).numerator // abs(v).denominator
    return round_exact(Fraction(-t if v < 0 else t))


def truncate(a):
    v = a.value()
    t = abs(v).numerator // abs(v).denominator
    return -t if v < 0 else t


# ---------------------------------------------------------------------------------------
# Elementary functions: the mathematical value rounded once


def to_mpf(a):
    v = a.value()
    return mpmath.mpf(v.numerator) / v.denominator


def from_mpf(y):
    sign, man, exp, _ = mpmath.mpf(y)._mpf_
    magnitude = Fraction(int(man)) * Fraction(2) ** exp
    return -magnitude if sign else magnitude


def rounded(function, a):
    return round_exact(from_mpf(function(to_mpf(a))), margin_check=True)


PI = round_exact(from_mpf(mpmath.pi))
TWO_PI = mul(whole(2), PI)
HALF_PI = div(PI, whole(2))


def LN(a):
    assert a.value() > 0
    return rounded(mpmath.log, a)


def SQRT(a):
    return ZERO if a.is_zero() else rounded(mpmath.sqrt, a)


def ATAN(a):
    return rounded(mpmath.atan, a)


def EXP(a):
    """e^x; for x below 0, 1 / e^|x|."""
    grown = rounded(mpmath.exp, absolute(a))
    return div(whole(1), grown) if a.neg and not a.is_zero() else grown


def SIN(a):
    if abs(a.value()) < Fraction(1, 1 << 21):
        return a
    if abs(a.value()) >= TWO_PI.value():
        turns = div(a, TWO_PI)
        a = mul(TWO_PI, sub(turns, integer_part(turns)))
    return rounded(mpmath.sin, a)


def COS(a):
    return SIN(sub(HALF_PI, a))


# The functions of the formula language that are built from the operations.
def DEG(v):
    return div(mul(whole(180), v), PI)


def RAD(v):
    return div(mul(PI, v), whole(180))


def LOG(v):
    return div(LN(v), LN(whole(10)))


def FACT(n):
    product = whole(1)
    for k in range(1, n + 1):
        product = mul(product, whole(k))
    return product


def POW(b, e):
    """b^e through the logarithm and the exponential (no range test: the cases stay inside)."""
    if b.is_zero():
        return whole(1) if e.is_zero() else ZERO
    log_magnitude = LN(absolute(b))
    if e.is_zero():
        return whole(1)
    if not b.neg:
        return EXP(mul(log_magnitude, e))
    assert sub(e, integer_part(e)).is_zero()
    magnitude = EXP(mul(log_magnitude, e))
    two = whole(2)
    odd = not sub(e, mul(two, integer_part(div(e, two)))).is_zero()
    return neg(magnitude) if odd else magnitude


# ---------------------------------------------------------------------------------------
# Number texts: digits gathered in Real6 steps, then scaled by a power of ten


def scale(v, n):
    q, r = divmod(abs(n), 4)
    factor = round_exact(Fraction(10) ** (4 * q))
    for _ in range(r):
        factor = mul(factor, whole(10))
    return mul(v, factor) if n >= 0 else div(v, factor)


def N(text):
    """The value of a plain number text: digits, an optional point, an optional E exponent."""
    mantissa, _, exponent = text.upper().partition("E")
    integer, _, fraction = mantissa.partition(".")
    gathered = ZERO
    for digit in integer + fraction:
        gathered = add(mul(gathered, whole(10)), whole(int(digit)))
    power = (int(exponent) if exponent else 0) - len(fraction)
    if power < -36:
        gathered = scale(gathered, -36)
        power += 36
    return scale(gathered, power)


def decimal(a, digits=15):
    return mpmath.nstr(to_mpf(a), digits) if not a.is_zero() else "0"


# ---------------------------------------------------------------------------------------
# The tables


def formula_values():
    """Texts of the formula language and their values, step by step as the grammar and the
    function table define them."""
    two, three = whole(2), whole(3)
    rows = [
        # Functions
        ("SIN(PI/2)", SIN(div(PI, two))),
        ("COS(0)", COS(ZERO)),
        ("LOG(1000)", LOG(N("1000"))),
        ("EP(1)", EXP(whole(1))),
        ("EP(85.19)", EXP(N("85.19"))),
        ("EP(-85)", EXP(signed_neg(whole(85)))),
        ("EP(-0.5)", EXP(signed_neg(N("0.5")))),
        ("FACT(33.9)", FACT(33)),  # the largest factorial, from the bottom up
        ("FACT(20)", FACT(20)),
        ("DEG(PI)", DEG(PI)),
        ("RAD(180)", RAD(whole(180))),
        ("ARCTAN(1)", ATAN(whole(1))),
        ("ARCTAN(-3)", ATAN(signed_neg(whole(3)))),
        ("PI", PI),
        ("2*PI", mul(two, PI)),
        ("PI^2", POW(PI, two)),
        ("PI2", PI),  # a number after PI is its discarded argument
        ("PI(1)", PI),
        ("SIN(1)^2", POW(SIN(whole(1)), two)),  # the argument is one primary
        ("SQRTSQRT16", SQRT(SQRT(whole(16)))),
        ("SQRT(2)", SQRT(two)),
        ("SIN2", SIN(two)),
        ("SIN(10)", SIN(whole(10))),  # reduced by 2 pi in Real6 steps
        ("COS(1)", COS(whole(1))),
        ("COS(100)", COS(whole(100))),
        ("LN(3)", LN(three)),
        ("LN(0.001)", LN(N("0.001"))),
        ("FRAC(2.7)", sub(N("2.7"), integer_part(N("2.7")))),
        ("1/3", div(whole(1), three)),
        ("1-1E-12", sub(whole(1), N("1E-12"))),  # only 8 guard bits
        ("0.1+0.2", add(N("0.1"), N("0.2"))),
        ("1E20+1", add(N("1E20"), whole(1))),  # exponents 41 or more apart
        # Powers
        ("2^3^2", POW(POW(two, three), two)),  # (2^3)^2, not 2^9
        ("-2^2", POW(signed_neg(two), two)),  # the sign binds more tightly than "^"
        ("2^-1", POW(two, signed_neg(whole(1)))),
        ("2^0.5", POW(two, N("0.5"))),
        ("(-2)^3", POW(signed_neg(two), three)),  # negative base, odd whole exponent
        ("(-2)^-1", POW(signed_neg(two), signed_neg(whole(1)))),
        ("(-2)^2", POW(signed_neg(two), two)),  # even whole exponent
        ("0.5^2", POW(N("0.5"), two)),
        ("10^36", POW(whole(10), whole(36))),
        ("10^37", POW(whole(10), whole(37))),  # the bound itself is not beyond it
        ("0.1^37", POW(N("0.1"), whole(37))),
        ("3^1.5", POW(three, N("1.5"))),
    ]
    rows += order_sensitive_rows()
    return rows


def order_sensitive_rows():
    """DEG, RAD and LOG at arguments chosen so that every other order of their operations
    gives another Real6 at one of them at least: a swapped order cannot pass."""
    ln10 = LN(whole(10))
    families = [
        ("DEG", DEG, [
            lambda v: mul(whole(180), div(v, PI)),
            lambda v: mul(v, div(whole(180), PI)),
            lambda v: div(v, div(PI, whole(180))),
            lambda v: mul(div(v, PI), whole(180)),
        ]),
        ("RAD", RAD, [
            lambda v: mul(PI, div(v, whole(180))),
            lambda v: mul(v, div(PI, whole(180))),
            lambda v: div(v, div(whole(180), PI)),
            lambda v: div(PI, div(whole(180), v)),
        ]),
        ("LOG", LOG, [
            lambda v: mul(LN(v), div(whole(1), ln10)),
            lambda v: rounded(mpmath.log10, v),
            lambda v: div(whole(1), div(ln10, LN(v))),
        ]),
    ]
    candidates = ["0.3", "2.5", "7", "45", "57", "123", "1234.5", "0.007", "31", "59", "77",
                  "97", "113", "269", "285", "1E10", "5E-5"] + [str(n) for n in range(2, 400)]
    rows = []
    for name, prescribed, alternatives in families:
        uncaught = set(range(len(alternatives)))
        chosen = []
        for text in candidates:
            v = N(text)
            try:
                expected = prescribed(v)
                caught = {i for i in uncaught if alternatives[i](v) != expected}
            except TooCloseToHalfway:
                continue
            # Each argument must catch at least one alternative that none before it caught,
            # until all are caught; then two more that catch any, for good measure.
            if caught or (not uncaught and len(chosen) < 6 and
                          any(alternative(v) != expected for alternative in alternatives)):
                rows.append(("%s(%s)" % (name, text), expected))
                chosen.append(text)
                uncaught -= caught
            if not uncaught and len(chosen) >= 4:
                break
        if uncaught:
            sys.exit("no argument tells these orders of %s apart: %s" % (name, sorted(uncaught)))
    return rows


def formula_values_at_x():
    """Prepared formulas evaluated at x: x goes in as its 11-digit number text."""
    one_text = N("1.0000000000E+00")
    three_text = N("3.0000000000E+00")
    return [
        # X^2-7*X+5 at 1: 1.0000000000E+00^2-7*1.0000000000E+00+5
        ("x^2-7*x+5", whole(1), add(sub(POW(one_text, whole(2)), mul(whole(7), one_text)), whole(5))),
        # completed to 0-X^2: 0--3.0000000000E+00^2, the power binds the signed number
        ("-x^2", whole(-3), sub(ZERO, POW(signed_neg(three_text), whole(2)))),
        ("x^2", whole(-3), POW(signed_neg(three_text), whole(2))),
        # 2^-1.0000000000E+00
        ("2^x", whole(-1), POW(whole(2), signed_neg(one_text))),
        # 1.4142135624E+00^2: x is rounded to 11 digits on its way into the text
        ("x^2", SQRT(whole(2)), POW(N("1.4142135624E+00"), whole(2))),
    ]


def scaled_values():
    """value * 10^n for n from -38 to 38, in the steps of the scaling rule."""
    values = [whole(1), whole(7), whole(-3), N("123456789012"), div(whole(1), whole(3))]
    rows = []
    for v in values:
        for n in range(-38, 39):
            try:
                rows.append((v, n, False, scale(v, n)))
            except Overflow:
                rows.append((v, n, True, ZERO))
    return rows


def random_draws(rounds=40):
    """RND(v) in a fresh run, the bounds taken in turn: the seed steps as
    seed := seed * 134775813 + 1 mod 2^32, r = seed / 2^32, and the value is
    trunc(r * (trunc(v) + 1)) with the product rounded to a Real6."""
    bounds = [("RND(99)", 99), ("RND(1E6)", 1000000), ("RND(-5)", -5), ("RND(6.9)", 6),
              ("RND(2147483647)", 2147483647), ("RND(-2147483648)", -2147483648)]
    seed = 0
    rows = []
    for _ in range(rounds):
        for text, top in bounds:
            seed = (seed * 134775813 + 1) % (1 << 32)
            r = round_exact(Fraction(seed, 1 << 32))
            rows.append((text, truncate(mul(r, whole(top + 1)))))
    return rows


def write_header(path):
    lines = [
        "// Generated by tests/reference/make_tables.py from the definitions, with exact rational",
        "// arithmetic and mpmath; do not edit. Each Real6 is {negative, biased exponent,",
        "// 40-bit significand with its leading bit}.",
        "#pragma once",
        "",
        "#include <cstdint>",
        "",
        "namespace sixbyte::reference {",
        "",
        "struct Bits {",
        "    bool negative;",
        "    int exponent;",
        "    std::uint64_t significand;",
        "};",
        "",
        "// A text of the formula language and its value.",
        "struct FormulaValue {",
        "    const char* text;",
        "    Bits value;",
        "};",
        "inline constexpr FormulaValue formulaValues[] = {",
    ]
    for text, value in formula_values():
        lines.append('    {"%s", %s},  // %s' % (text, value.cpp(), decimal(value)))
    lines += [
        "};",
        "",
        "// A formula as typed, x, and its value at x.",
        "struct FormulaValueAtX {",
        "    const char* formula;",
        "    Bits x;",
        "    Bits value;",
        "};",
        "inline constexpr FormulaValueAtX formulaValuesAtX[] = {",
    ]
    for formula, x, value in formula_values_at_x():
        lines.append('    {"%s", %s, %s},  // %s' % (formula, x.cpp(), value.cpp(), decimal(value)))
    lines += [
        "};",
        "",
        "// value * 10^power by the scaling rule; overflow: beyond the largest Real6.",
        "struct ScaledValue {",
        "    Bits value;",
        "    int power;",
        "    bool overflow;",
        "    Bits result;",
        "};",
        "inline constexpr ScaledValue scaledValues[] = {",
    ]
    for v, n, overflow, result in scaled_values():
        lines.append("    {%s, %d, %s, %s}," % (v.cpp(), n, "true" if overflow else "false", result.cpp()))
    lines += [
        "};",
        "",
        "// The draws of a fresh run, in order.",
        "struct RandomDraw {",
        "    const char* text;",
        "    std::int32_t value;",
        "};",
        "inline constexpr RandomDraw randomDraws[] = {",
    ]
    for text, value in random_draws():
        lines.append('    {"%s", %d},' % (text, value))
    lines += ["};", "", "}  // namespace sixbyte::reference", ""]
    with open(path, "w") as out:
        out.write("\n".join(lines))


if __name__ == "__main__":
    if mpmath.__version__.split(".")[:2] != ["1", "3"]:
        print("warning: written for mpmath 1.3, found " + mpmath.__version__, file=sys.stderr)
    write_header(os.path.join(os.path.dirname(os.path.abspath(__file__)), "exact_tables.h"))
