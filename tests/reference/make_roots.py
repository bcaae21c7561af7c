#!/usr/bin/env python3
"""Writes root_table.inc: the roots of formulas over given ranges, computed here with mpmath
at 60 digits from the formula language over the real numbers, never with the code under test.

    python3 tests/reference/make_roots.py        # rewrites tests/reference/root_table.inc

Needs mpmath (1.3). Not part of the build: the table it writes is checked in.

The formulas are read by a small reader of the language (sum, product, power, sign, primary,
the fifteen functions) that computes as it reads, at the real x. The operators and functions
are those of the language over the reals, without the six-byte range: a power b^e is 1 for
e = 0, 0 for b = 0, and has no value for b < 0 and e not whole; EP is e^v; FACT is n! of
n = trunc(v) (1 for n <= 0); INT truncates toward zero and FRAC is v - INT(v); a division by
zero has no value; SQRT below 0 and LN, LOG at 0 and below have none.

Each range is sampled at many points (and at the formula's own extra points: touching roots,
roots closer together than the samples); a sign change between defined samples is narrowed
by bisection to 1e-45 of the range. Where |f| then vanishes it is a root, exact where a short
decimal there makes f exactly 0; where f keeps away
from 0 or has no value, it is a break (a pole, a jump, a domain edge): a place where the
sign changes without a root. A sample where f is exactly 0 is a root. The table lists for
each formula its roots and its breaks, each as (negative, 18 digits truncated, power of ten).
"""

import os
import sys
from fractions import Fraction

import mpmath
from mpmath import mpf

mpmath.mp.dps = 60


class NoValue(Exception):
    pass


def real6_nearest(value):
    """The Real6 nearest to value (40-bit significand, halfway away from zero)."""
    if value == 0:
        return mpf(0)
    m, e = mpmath.frexp(abs(value))  # value = m 2^e, m in [0.5, 1)
    scaled = mpmath.ldexp(m, 40)
    whole = mpmath.floor(scaled)
    if scaled - whole >= mpf(1) / 2:
        whole += 1
    result = mpmath.ldexp(whole, e - 40)
    return result if value > 0 else -result


FUNCTIONS = ["ABS", "SQRT", "SIN", "COS", "LN", "LOG", "EP", "FACT", "INT", "FRAC", "DEG",
             "RAD", "RND", "PI", "ARCTAN"]


def power(b, e):
    if b == 0:
        return mpf(1) if e == 0 else mpf(0)
    if e == 0:
        return mpf(1)
    if b < 0 and e != int(e):
        raise NoValue
    magnitude = mpmath.exp(e * mpmath.log(abs(b)))
    if b < 0 and int(e) % 2 != 0:
        return -magnitude
    return magnitude


def function(name, v):
    if name == "ABS":
        return abs(v)
    if name == "SQRT":
        if v < 0:
            raise NoValue
        return mpmath.sqrt(v)
    if name == "SIN":
        return mpmath.sin(v)
    if name == "COS":
        return mpmath.cos(v)
    if name in ("LN", "LOG"):
        if v <= 0:
            raise NoValue
        return mpmath.log(v) if name == "LN" else mpmath.log(v) / mpmath.log(10)
    if name == "EP":
        return mpmath.exp(v)
    if name == "FACT":
        n = int(v)
        return mpmath.factorial(n) if n > 0 else mpf(1)
    if name == "INT":
        return mpf(int(v))
    if name == "FRAC":
        return v - int(v)
    if name == "DEG":
        return 180 * v / mpmath.pi
    if name == "RAD":
        return mpmath.pi * v / 180
    if name == "ARCTAN":
        return mpmath.atan(v)
    raise ValueError(name)


class Reader:
    """The language's grammar, computing at the real x as it reads."""

    def __init__(self, text, x):
        self.text = text
        self.x = x
        self.i = 0

    def current(self):
        return self.text[self.i] if self.i < len(self.text) else "\r"

    def sum(self):
        value = self.product()
        while self.current() in "+-":
            op = self.current()
            self.i += 1
            right = self.product()
            value = value + right if op == "+" else value - right
        return value

    def product(self):
        value = self.power()
        while self.current() in "*/":
            op = self.current()
            self.i += 1
            right = self.power()
            if op == "*":
                value = value * right
            elif right == 0:
                raise NoValue
            else:
                value = value / right
        return value

    def power(self):
        base = self.signed()
        while self.current() == "^":
            self.i += 1
            base = power(base, self.signed())
        return base

    def signed(self):
        if self.current() == "-":
            self.i += 1
            return -self.primary()
        if self.current() == "+":
            self.i += 1
        return self.primary()

    def primary(self):
        c = self.current()
        if c.isdigit() or c == ".":
            start = self.i
            while self.current().isdigit() or self.current() == ".":
                self.i += 1
            if self.current() == "E":
                self.i += 2
                while self.current().isdigit():
                    self.i += 1
            return mpf(self.text[start:self.i])
        if c == "(":
            self.i += 1
            value = self.sum()
            assert self.current() == ")", self.text
            self.i += 1
            return value
        if c == "X":
            self.i += 1
            return self.x
        for name in FUNCTIONS:
            if self.text.startswith(name, self.i):
                self.i += len(name)
                if name == "PI":
                    if self.current() not in "+-*/^)\r":
                        self.primary()
                    return +mpmath.pi
                return function(name, self.primary())
        raise ValueError("no primary at %d in %s" % (self.i, self.text))


def evaluate(text, x):
    try:
        reader = Reader(text, x)
        value = reader.sum()
        assert reader.i == len(text), text
        return value
    except NoValue:
        return None


# formula, from, to, extra points (texts): touching roots, close roots, points to look at.
FORMULAS = [
    ("X^2-7*X+5", "0", "10", []),
    ("X-1/3", "0", "1", []),
    ("2^X-8", "0", "5", []),
    ("SIN(X)", "-10", "10", []),
    ("SIN(50*X)", "0", "10", []),
    ("COS(X)", "0", "100", []),
    ("X^3-2*X-5", "-10", "10", []),
    ("(X-1)^2-1E-12", "0", "2", ["0.999999", "1.000001"]),
    ("ABS(X-1)", "0", "2", ["1"]),
    ("(X-1)^2", "0", "2", ["1"]),
    ("1/(X-0.3)", "0", "1", []),
    ("FRAC(X)-0.5", "0.1", "2.9", []),
    ("1/(X-0.300000000004)", "0", "1", []),
    ("ARCTAN((X-1/3)*1E12)", "0", "1", []),
    ("(X-0.5)*1E-38", "0", "1", []),
    ("(X-0.31)^11", "0", "1", ["0.31"]),
    ("X^2-2", "-2", "2", []),
    ("X", "-1", "1", ["0"]),
    ("X-1", "1", "2", ["1"]),
    ("X-2", "1", "2", ["2"]),
    ("LN(X)", "-1", "3", []),
    ("SQRT(X)-1", "-1", "4", []),
    ("LOG(X)-1", "1", "100", []),
    ("EP(X)-2", "-5", "5", []),
    ("X*EP(0-X)-0.1", "0", "10", []),
    ("SIN(X)/COS(X)", "0", "10", []),
    ("FACT(X)-25", "0", "10", []),
    ("X^5-X", "-2", "2", ["-1", "0", "1"]),
    ("1E20*X-1", "0", "1", ["1E-20"]),
    ("X-1E30", "0", "1E31", ["1E30"]),
    ("X^2-1E-20", "-1", "1", ["-1E-10", "1E-10"]),
    ("DEG(X)-90", "0", "3", []),
    ("RAD(X)-1", "0", "100", []),
    ("PI*X-1", "0", "1", []),
    ("SIN(1/X)", "0.1", "1", []),
    ("X^X-2", "0.5", "3", []),
    ("COS(X)-X", "0", "1", []),
    ("EP(X)-X-2", "-3", "3", []),
    ("ARCTAN(X)-1", "0", "10", []),
    ("X^4-10*X^2+9", "-4", "4", []),
    ("(X-1)*(X-1.000001)", "0", "2", ["1", "1.000001"]),
    ("(X-1)*(X-1.0000000001)", "0", "2", ["1", "1.0000000001"]),
    ("1/X-2", "-1", "1", []),
    ("ABS(X)-0.5", "-1", "1", []),
    ("SQRT(ABS(X))-0.1", "-1", "1", []),
    ("X^3", "-1", "1", ["0"]),
    ("FRAC(X*10)-0.25", "0", "1", []),
    ("INT(X*2)-X", "0.3", "3", []),
    ("SIN(X)-0.5", "0", "20", []),
    ("X^2+1", "-5", "5", []),
    ("1/(X^2+1)-0.5", "-3", "3", []),
    ("(X+2)*(X-3)*(X-7)", "-10", "10", []),
    ("SIN(X*X)", "0", "5", ["0"]),
    ("COS(1000*X)", "0", "1", []),
    ("X-1E-30", "-1", "1", ["1E-30"]),
    ("2*X-3E-38", "0", "1", ["1.5E-38"]),
    ("(X-0.1)*(X-0.2)*(X-0.3)*(X-0.4)", "0", "1", []),
    ("SIN(1E6*X)", "0", "1E-5", ["0"]),
    ("X/(X-1)", "0", "2", ["0"]),
    ("1E-20*(X-5)", "0", "10", []),
    ("LN(X)+50", "0", "1", ["1E-25"]),
    ("X^2-X", "0", "1", ["0", "1"]),
    # Exact points, roots at the range's ends, roots below the six-byte range, dense roots,
    # jumps, and roots where |f| is below zerofind's 1E-15 nearby.
    ("SIN(X)", "0", "20", ["0"]),
    ("X*X-2.25", "0", "3", []),
    ("X^3-3*X", "-2.5", "2", ["0"]),
    ("X^3", "0", "1", ["0"]),
    ("FRAC(1000*X)-0.5", "0", "1", []),
    ("SIN(300*X)", "0", "10", []),
    ("X*X-1E-16", "-1", "1", []),
    ("(X-0.00001)*(X-0.00001-1E-9)", "0", "0.0001", ["0.00001", "0.000010001"]),
    ("EP(0-X^2)-0.5", "-3", "3", []),
    ("X*X-3", "-2", "2", []),
    ("ABS(SIN(X))-0.5", "0", "7", []),
]

SAMPLES = 20000


def narrowed(text, a, fa, b, width):
    """Bisection of a sign change: the final pair and whether f vanishes there."""
    while b - a > width:
        m = (a + b) / 2
        fm = evaluate(text, m)
        if fm is None:
            return (a + b) / 2, False
        if fm == 0:
            return m, True
        if (fm < 0) == (fa < 0):
            a, fa = m, fm
        else:
            b = m
    fb = evaluate(text, b)
    small = mpf(10) ** -20
    return (a + b) / 2, fb is not None and min(abs(fa), abs(fb)) < small


def exact_near(text, r, width):
    """r, or the decimal of the fewest digits near it where f is exactly 0."""
    for digits in range(1, 19):
        c = mpf(mpmath.nstr(r, digits, strip_zeros=True))
        if abs(c - r) <= 4 * width + mpf(10) ** -50 and evaluate(text, c) == 0:
            return c
    return r


def roots_of(text, low, high, extras):
    low, high = mpf(low), mpf(high)
    points = [low + (high - low) * k / SAMPLES for k in range(SAMPLES + 1)]
    points = sorted(set(points + [mpf(e) for e in extras if low <= mpf(e) <= high]))
    width = (high - low) * mpf(10) ** -45
    roots, breaks = [], []
    previous = None
    for x in points:
        fx = evaluate(text, x)
        if fx is not None and fx == 0:
            roots.append(x)
        elif fx is not None and previous is not None and (previous[1] < 0) != (fx < 0):
            place, vanishes = narrowed(text, previous[0], previous[1], x, width)
            (roots if vanishes else breaks).append(place)
        if fx is not None:
            previous = (x, fx) if fx != 0 else None
    # A touching root given among the extras: a point where f is 0 without a sign change.
    for e in extras:
        x = mpf(e)
        fx = evaluate(text, x)
        if low <= x <= high and fx is not None and abs(fx) < mpf(10) ** -50:
            roots.append(x)
    roots = [exact_near(text, r, width) for r in roots]
    near = mpf(10) ** -30
    breaks = [b for b in breaks if all(abs(b - r) > near * max(1, abs(r)) for r in roots)]
    unique = []
    for r in sorted(roots):
        if not unique or abs(r - unique[-1]) > mpf(10) ** -40 * max(1, abs(r)):
            unique.append(r)
    return unique, breaks


def decimal(x):
    """(negative, d, p): |x| lies in [d 10^p, (d + 1) 10^p], d of 18 digits (or 0)."""
    if x == 0:
        return "{false, 0, 0, true}"
    magnitude = abs(x)
    p = int(mpmath.floor(mpmath.log10(magnitude))) - 17
    d = int(mpmath.floor(magnitude / mpf(10) ** p))
    if d >= 10**18:
        d //= 10
        p += 1
    # Exactly d 10^p: compared as fractions, the binary value of magnitude against d 10^p.
    mantissa, exponent = magnitude.man_exp
    value = Fraction(mantissa) * Fraction(2) ** exponent
    exact = Fraction(d) * Fraction(10) ** p == value
    return "{%s, %d, %d, %s}" % ("true" if x < 0 else "false", d, p,
                                 "true" if exact else "false")


def main():
    out = os.path.join(os.path.dirname(os.path.abspath(__file__)), "root_table.inc")
    lines = ["// Generated by tests/reference/make_roots.py (mpmath, 60 digits): the roots and the",
             "// breaks (sign changes without a root) of each formula over its range, each as",
             "// {negative, digits, power, exact}: |x| within [digits, digits + 1] * 10^power,",
             "// or exactly digits * 10^power.", ""]
    for text, low, high, extras in FORMULAS:
        roots, breaks = roots_of(text, low, high, extras)
        print("%-36s %3d roots %3d breaks" % (text, len(roots), len(breaks)), file=sys.stderr)
        lines.append('{"%s", "%s", "%s",' % (text, low, high))
        lines.append("  {%s}," % ", ".join(decimal(r) for r in roots))
        lines.append("  {%s}}," % ", ".join(decimal(b) for b in breaks))
    with open(out, "w") as handle:
        handle.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
