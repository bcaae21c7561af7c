#!/usr/bin/env python3
"""Writes tests/elementary_cases.inc: reference values of the Real6 elementary functions,
computed here with mpmath at 400 bits and rounded to 40 bits with ties away from zero.

- hardCases: arguments whose exact value lies within 2^-60 (relative) of a halfway point
  between two Real6 values, found by scanning windows of consecutive significands, plus
  square roots built to lie near halfway points, plus the boundaries (sine below 2^-21,
  exponential near +-88.03, logarithm near 1, arctangent of large arguments).
- ordinaryCases: random arguments over each function's range, including cosine and the
  exponential of negative arguments, whose steps in Real6 arithmetic are modelled here.

The search: within a window of 2^16 consecutive arguments x0 + k h (h the argument's last
place), f(x0 + k h) / ulp(f) is a polynomial in k (Taylor's series to degree 5, whose
remainder is far below 2^-40 ulp there), stepped exactly in integers by finite differences.
Arguments whose fraction of an ulp lies within 2^-17 of one half are recomputed with mpmath
and kept when within 2^-60 relative of the halfway point.

With --small-sine it writes tests/elementary_small_sine.inc instead: sines of arguments from
2^-20 to 2^-17 (where the fast path forms the value relative to x) whose value lies within
2^-56 of a halfway point.

With --log-margin it writes tests/elementary_log_margin.inc: logarithms next to halfway points
at the arguments where the logarithm's 64-bit path is least accurate.

With --log-powers it writes tests/elementary_log_powers.inc: logarithms that round up to a
power of two.

Usage: make_cases.py [windows per region] > tests/elementary_cases.inc,
make_cases.py --small-sine > tests/elementary_small_sine.inc,
make_cases.py --log-margin > tests/elementary_log_margin.inc,
make_cases.py --log-powers > tests/elementary_log_powers.inc. Needs mpmath; not part of the
build."""
import random
import sys
from fractions import Fraction

from mpmath import mp, mpf, exp, log, sin, atan, sqrt, pi, floor, taylor, ldexp

mp.prec = 400
BIAS = 129
HIDDEN = 1 << 39

# ---------------------------------------------------------------------------------------
# Real6 values as (negative, exponent, significand); exponent 0 is zero.

def value(r):
    neg, e, m = r
    if e == 0:
        return Fraction(0)
    v = Fraction(m) * Fraction(2) ** (e - BIAS - 39)
    return -v if neg else v

def round_fraction(v):
    """The Real6 nearest to an exact rational, halfway cases away from zero."""
    if v == 0:
        return (False, 0, 0)
    neg = v < 0
    a = -v if neg else v
    e = a.numerator.bit_length() - a.denominator.bit_length()
    while Fraction(2) ** e > a:
        e -= 1
    while Fraction(2) ** (e + 1) <= a:
        e += 1
    scaled = a / Fraction(2) ** (e - 39)
    m = int(scaled)
    if scaled - m >= Fraction(1, 2):
        m += 1
    if m == 2 * HIDDEN:
        m //= 2
        e += 1
    if e + BIAS > 255:
        raise OverflowError
    if e + BIAS < 1:
        return (False, 0, 0)
    return (neg, e + BIAS, m)

def round_mp(v):
    """The Real6 nearest to an mpmath value, and -log2 of its relative distance from the
    nearest halfway point."""
    if v == 0:
        return (False, 0, 0), 999
    neg = v < 0
    a = -v if neg else v
    e = int(floor(mp.log(a, 2)))
    scaled = ldexp(a, 39 - e)
    if scaled >= 2 * HIDDEN:
        e += 1
        scaled = ldexp(a, 39 - e)
    m = int(floor(scaled))
    frac = scaled - m
    distance = abs(frac - mpf(1) / 2) / scaled
    closeness = float(-mp.log(distance, 2)) if distance != 0 else 999
    if closeness > mp.prec - 60:
        raise ValueError("too close to a halfway point for the working precision")
    if frac >= mpf(1) / 2:
        m += 1
    if m == 2 * HIDDEN:
        m //= 2
        e += 1
    return (neg, e + BIAS, m), closeness

def to_mp(r):
    v = value(r)
    return mpf(v.numerator) / v.denominator

def negate(r):
    return (not r[0], r[1], r[2])

def add(a, b):
    """Real6 addition: 8 guard bits below the larger operand, the rest dropped."""
    if b[1] == 0:
        return a
    if a[1] == 0:
        return b
    if (a[1], a[2]) >= (b[1], b[2]):
        big, small = a, b
    else:
        big, small = b, a
    d = big[1] - small[1]
    if d >= 41:
        return big
    s = big[2] << 8
    t = (small[2] << 8) >> d
    total = s + t if big[0] == small[0] else s - t
    v = Fraction(total) * Fraction(2) ** (big[1] - BIAS - 39 - 8)
    return round_fraction(-v if big[0] else v)

def multiply(a, b):
    return round_fraction(value(a) * value(b))

def divide(a, b):
    return round_fraction(value(a) / value(b))

def whole(n):
    return round_fraction(Fraction(n))

PI = round_fraction(Fraction(int(floor(ldexp(pi, 200)))) / Fraction(2) ** 200)
TWO_PI = multiply(whole(2), PI)
HALF_PI = divide(PI, whole(2))
LN2 = round_fraction(Fraction(int(floor(ldexp(log(2), 200)))) / Fraction(2) ** 200)
SMALL_ANGLE = (False, BIAS - 21, HIDDEN)

def magnitude_less(a, b):
    return (a[1], a[2]) < (b[1], b[2])

def integer_part(r):
    neg, e, m = r
    power = e - BIAS
    if e == 0 or power < 0:
        return (False, 0, 0)
    bits = 39 - power
    if bits > 0:
        m &= ~((1 << bits) - 1)
    return (neg, e, m)

# The functions as the system defines them: the Real6 steps, then the exact value rounded.
# Each gives (result, closeness) or ('stop', code).

def f_sqrt(x):
    if x[1] == 0:
        return (False, 0, 0), 999
    if x[0]:
        return ("stop", 207), 0
    v = value(x)
    # exact: integer square root at a generous scale plus the remainder
    num, den = v.numerator, v.denominator
    shift = 200
    n = (num << (2 * shift)) // den
    exact = (num << (2 * shift)) % den == 0
    root = isqrt(n)
    sticky = 0 if (root * root == n and exact) else 1
    r = round_fraction(Fraction(2 * root + sticky, 2) / Fraction(2) ** shift)
    return r, 999

def isqrt(n):
    import math
    return math.isqrt(n)

def f_ln(x):
    if x[1] == 0 or x[0]:
        return ("stop", 207), 0
    if value(x) == 1:
        return (False, 0, 0), 999
    return round_mp(log(to_mp(x)))

def f_exp(x):
    q = divide((False, x[1], x[2]), LN2) if x[1] else (False, 0, 0)
    if q[1] != 0 and value(q) >= 127:
        return ("stop", 205), 0
    if x[1] == 0:
        return whole(1), 999
    grown, closeness = round_mp(exp(to_mp((False, x[1], x[2]))))
    if x[0]:
        return divide(whole(1), grown), closeness
    return grown, closeness

def f_sin(x):
    if magnitude_less(x, SMALL_ANGLE) or x[1] == 0:
        return x, 999
    if not magnitude_less(x, TWO_PI):
        turns = divide(x, TWO_PI)
        x = multiply(TWO_PI, add(turns, negate(integer_part(turns))))
    if x[1] == 0:
        return (False, 0, 0), 999
    return round_mp(sin(to_mp(x)))

def f_cos(x):
    return f_sin(add(HALF_PI, negate(x)))

def f_atan(x):
    if x[1] == 0:
        return (False, 0, 0), 999
    return round_mp(atan(to_mp(x)))

FUNCTIONS = {"squareRoot": f_sqrt, "naturalLog": f_ln, "exponential": f_exp, "sine": f_sin,
             "cosine": f_cos, "arctangent": f_atan}

# ---------------------------------------------------------------------------------------
# The search for hard cases.

WINDOW = 1 << 16
DEGREE = 5
P = 120  # fraction bits of the stepped polynomial

def scan_window(name, fn, x0):
    """Candidates within the window of consecutive positive arguments from x0."""
    neg, e, m0 = x0
    if m0 + WINDOW >= 2 * HIDDEN:
        m0 = 2 * HIDDEN - WINDOW - 1
    h = ldexp(mpf(1), e - BIAS - 39)
    a = ldexp(mpf(m0), e - BIAS - 39)
    fa = fn(a)
    fb = fn(a + WINDOW * h)
    if fa == 0 or fb == 0:
        return []
    ea = int(floor(mp.log(abs(fa), 2)))
    eb = int(floor(mp.log(abs(fb), 2)))
    if ea != eb or (fa < 0) != (fb < 0):
        return []
    ulp = ldexp(mpf(1), ea - 39)
    coefficients = taylor(fn, a, DEGREE)
    g = [c * h ** i / ulp for i, c in enumerate(coefficients)]
    if g[0] < 0:
        g = [-c for c in g]
    # the polynomial's values at k = 0 ... DEGREE, then its finite differences
    values = []
    for k in range(DEGREE + 1):
        s = sum(g[i] * k ** i for i in range(DEGREE + 1))
        values.append(int(floor(ldexp(s, P))))
    diffs = [values[:]]
    for _ in range(DEGREE):
        prev = diffs[-1]
        diffs.append([prev[i + 1] - prev[i] for i in range(len(prev) - 1)])
    d = [row[0] for row in diffs]
    mask = (1 << P) - 1
    half = 1 << (P - 1)
    tolerance = 1 << (P - 17)
    found = []
    for k in range(WINDOW):
        if abs((d[0] & mask) - half) < tolerance:
            found.append(m0 + k)
        for i in range(DEGREE):
            d[i] += d[i + 1]
    return [(False, e, m) for m in found]

REGIONS = {
    # function: (mpmath function, list of (exponent power, significand start) to scan)
    "naturalLog": (log, [(0, HIDDEN + (1 << 20)), (0, HIDDEN * 3 // 2 + 12345), (-1, HIDDEN * 2 - (1 << 22)),
                         (1, HIDDEN + 987654321), (3, HIDDEN + 5555555555), (20, HIDDEN + 31415926),
                         (-30, HIDDEN + 2718281828), (100, HIDDEN + 1111111)]),
    "exponential": (exp, [(6, 0xB000000000), (0, HIDDEN + 77777777), (-1, HIDDEN + 3333333),
                          (-20, HIDDEN + 123456789), (3, HIDDEN + 444444444), (5, HIDDEN + 99999999),
                          (-8, HIDDEN + 55555), (2, 0xA000000000)]),
    "sine": (sin, [(-21, HIDDEN), (-10, HIDDEN + 424242), (0, HIDDEN + 8888888), (1, 0xC90FDAA221 - WINDOW // 2),
                   (-1, HIDDEN + 191919191), (2, HIDDEN + 7654321), (1, HIDDEN + 1234567), (-5, HIDDEN + 17171717)]),
    "arctangent": (atan, [(-10, HIDDEN + 1357913), (0, HIDDEN - 0 + 24680), (-1, HIDDEN + 97531),
                          (40, HIDDEN + 11111), (3, HIDDEN + 2222222), (-3, HIDDEN + 3333),
                          (10, HIDDEN + 444444), (1, HIDDEN + 5050505)]),
}

def search(windows_per_region):
    rows = []
    for name, (fn, regions) in REGIONS.items():
        for power, start in regions:
            for w in range(windows_per_region):
                x0 = (False, power + BIAS, min(start + w * WINDOW, 2 * HIDDEN - 1))
                for x in scan_window(name, fn, x0):
                    result, closeness = FUNCTIONS[name](x)
                    if closeness >= 60:
                        rows.append((name, x, result, closeness, "search"))
                        sys.stderr.write("%s %s 2^-%.1f\n" % (name, x, closeness))
    return rows

def odd_square_root(r, bits):
    """An odd s with s^2 = r modulo 2^bits, for r = 1 modulo 8 (Hensel lifting)."""
    s = 1
    for k in range(3, bits):
        if (s * s - r) % (1 << (k + 1)) != 0:
            s += 1 << (k - 1)
    return s

def sqrt_cases():
    """Square roots next to halfway points: an odd S with S^2 = M 2^shift + r for a small r
    makes sqrt(M 2^shift) = S/2 (1 - r / (2 S^2) ...), within about 2^-80 of the halfway
    point S/2 (shift 42: even exponents, 43: odd ones). M is the Real6 significand."""
    rows = []
    for shift in (42, 43):
        for r in (1, 9, 17, 25, -7, -15, -23, 33, -31, 41):
            base = odd_square_root(r % (1 << shift), shift)
            for s in (base, (1 << shift) - base, base + (1 << (shift - 1)),
                      (1 << (shift - 1)) - base):
                s %= 1 << shift
                while s * s < (HIDDEN << shift):
                    s += 1 << shift
                if s * s >= (2 * HIDDEN) << shift or (s * s - r) % (1 << shift) != 0:
                    continue
                m = (s * s - r) >> shift
                for power in (0, 20, -40):
                    e = 168 + (shift - 42) + 2 * power  # x = M 2^(e - 168)
                    y = (False, e, m)
                    result, _ = f_sqrt(y)
                    _, closeness = round_mp(mp.sqrt(to_mp(y)))
                    if closeness >= 60:
                        rows.append(("squareRoot", y, result, closeness, "constructed"))
    # the example: sqrt(1 + 2^-39) lies just below the halfway point 1 + 2^-40
    y = (False, BIAS, HIDDEN + 1)
    rows.append(("squareRoot", y, f_sqrt(y)[0], round_mp(mp.sqrt(to_mp(y)))[1], "boundary"))
    return rows

def small_sine_cases():
    """Sines of x = m 2^-k in [2^-20, 2^-17) next to halfway points. In units of x's last place,
    sin x = m - c + m^5 2^(-4k) / 120 - ..., c = m^3 2^(-2k) / 6, and the third term is below
    2^-30 units: the value is near a halfway point where c is near one (c grows by about
    2^-35 a step of m there). m is taken a few steps of 2^18 from each such place, at both
    signs; mpmath confirms them."""
    rows = []
    for k in (57, 58, 59):
        for twice in range(1, 64, 2):  # c = twice / 2
            m = icbrt(3 * twice << (2 * k))  # m^3 = 6 (twice / 2) 2^(2k)
            for step in (-2, -1, 0, 1, 2):
                n = m + step * (1 << 18)
                if HIDDEN <= n < 2 * HIDDEN:
                    x = (step % 2 == 1, 39 - k + BIAS, n)
                    result, closeness = f_sin(x)
                    if closeness >= 56:
                        rows.append(("sine", x, result, closeness, "small"))
    return rows

def log_margin_cases():
    """Logarithms within 2^-17 of an ulp from a halfway point, at arguments where the 64-bit
    path's reduced argument t is largest: next to the edges of the cells of its second step
    (numbers/log_tables.h: c1 = round(2^24 / i) 2^-17 for i = round(128 m), and cells of width
    2^-12 in t1 = m c1 - 1). There the last terms of its series count most, and its error bound
    is nearest to the true error, so a bound too small or a term too few rounds some wrongly."""
    rows = []
    for power in (0, 1, -1, -3):
        for i in (131, 150, 181, 203, 229, 254):
            c = (2 ** 25 // i + 1) // 2
            s_low = (i << 32) - (1 << 31)
            s_high = (i << 32) + (1 << 31) - 1
            j_low = ((s_low * c - (1 << 56)) + (1 << 43)) >> 44
            j_high = ((s_high * c - (1 << 56)) + (1 << 43)) >> 44
            for j in (j_low + 1, 0, j_high - 1):
                below_edge = (1 << 56) + ((2 * j + 1) << 43)  # (1 + t1) 2^56 at the cell's top
                above_edge = (1 << 56) + ((2 * j - 1) << 43)  # and at its bottom
                for m0 in ((below_edge - 1) // c - WINDOW + 1, -(-above_edge // c)):
                    if not (max(s_low, HIDDEN) <= m0 and m0 + WINDOW <= min(s_high, 2 * HIDDEN)):
                        continue
                    for x in scan_window("naturalLog", log, (False, power + BIAS, m0)):
                        result, closeness = f_ln(x)
                        rows.append(("naturalLog", x, result, closeness, "margin"))
    return rows

def log_power_cases():
    """Logarithms that round up to a power of two: |ln x| within half an ulp below 2^k, for
    x next to e^(2^k) and e^(-2^k). Rounding their leading 40 bits up carries into a 41st bit,
    and the result is 2^k with its exponent one higher. Up to three arguments for each k and
    sign, each confirmed by mpmath."""
    rows = []
    for k in range(-12, 7):
        for sign in (1, -1):
            target = ldexp(mpf(1), k)
            half_ulp = ldexp(mpf(1), k - 41)
            # the arguments whose |ln x| lies in [2^k - half_ulp, 2^k)
            ends = sorted((exp(sign * (target - half_ulp)), exp(sign * target)))
            e = int(floor(mp.log(ends[0], 2)))
            h = ldexp(mpf(1), e - 39)
            found = 0
            for m in range(int(floor(ends[0] / h)), int(floor(ends[1] / h)) + 2):
                if found == 3 or not HIDDEN <= m < 2 * HIDDEN:
                    continue
                x = (False, e + BIAS, m)
                result, closeness = f_ln(x)
                if result == (sign < 0, k + BIAS, HIDDEN) and abs(log(to_mp(x))) < target:
                    rows.append(("naturalLog", x, result, closeness, "power"))
                    found += 1
    return rows

def icbrt(n):
    """floor(n^(1/3))."""
    root = 1 << ((n.bit_length() + 2) // 3)
    while root ** 3 > n:
        root = (2 * root + n // (root * root)) // 3
    while (root + 1) ** 3 <= n:
        root += 1
    return root

def boundary_cases():
    rows = []
    def row(name, x, why):
        r, closeness = FUNCTIONS[name](x)
        rows.append((name, x, r, closeness if r[0] != "stop" else 0, why))
    # sine at and below 2^-21
    for m in (HIDDEN, HIDDEN + 1, 2 * HIDDEN - 1):
        row("sine", (False, BIAS - 21, m), "boundary")
        row("sine", (True, BIAS - 21, m), "boundary")
    row("sine", (False, BIAS - 22, 2 * HIDDEN - 1), "boundary")
    row("sine", (False, 1, HIDDEN), "boundary")
    # exponential near +-88.03 (127 ln 2 = 88.0296919...)
    limit = round_fraction(Fraction(int(floor(ldexp(127 * log(2), 300)))) / Fraction(2) ** 300)
    for step in range(-3, 4):
        x = (False, limit[1], limit[2] + step)
        row("exponential", x, "boundary")
        row("exponential", negate(x), "boundary")
    row("exponential", whole(88), "boundary")
    row("exponential", negate(whole(88)), "boundary")
    for power in (-41, -40, -39, -60, -128):
        for m in (HIDDEN, 2 * HIDDEN - 1):
            row("exponential", (False, power + BIAS, m), "boundary")
            row("exponential", (True, power + BIAS, m), "boundary")
    # logarithm near 1
    for k in (1, 2, 3, 1000):
        row("naturalLog", (False, BIAS, HIDDEN + k), "boundary")
        row("naturalLog", (False, BIAS - 1, 2 * HIDDEN - k), "boundary")
    row("naturalLog", (False, 1, HIDDEN), "boundary")
    row("naturalLog", (False, 255, 2 * HIDDEN - 1), "boundary")
    # arctangent of large and tiny arguments
    for power in (20, 21, 40, 41, 64, 100, 126):
        for m in (HIDDEN, HIDDEN + 1, 2 * HIDDEN - 1):
            row("arctangent", (False, power + BIAS, m), "boundary")
            row("arctangent", (True, power + BIAS, m), "boundary")
    for power in (-20, -21, -22, -128):
        row("arctangent", (False, power + BIAS, 2 * HIDDEN - 1), "boundary")
    row("arctangent", whole(1), "boundary")
    return rows

def ordinary_cases(count):
    rng = random.Random(0x5eed)
    ranges = {"squareRoot": (-128, 126, False), "naturalLog": (-128, 126, False),
              "exponential": (-40, 6, True), "sine": (-21, 50, True), "cosine": (-30, 50, True),
              "arctangent": (-128, 126, True)}
    rows = []
    for name, (low, high, signed) in ranges.items():
        n = 0
        while n < count:
            x = (signed and rng.random() < 0.5, rng.randint(low, high) + BIAS,
                 HIDDEN | rng.getrandbits(39))
            r, _ = FUNCTIONS[name](x)
            if r[0] == "stop":
                continue
            rows.append((name, x, r, 0, "random"))
            n += 1
    return rows

def emit(array, rows):
    out = ["inline const ElementaryCase %s[] = {" % array]
    for name, x, r, closeness, why in rows:
        if r[0] == "stop":
            expected = "0, false, 0, %d" % r[1]
        else:
            expected = "%d, %s, 0x%010X, 0" % (r[1], "true" if r[0] else "false", r[2])
        out.append("    {%s, %d, %s, 0x%010X, %s},  // %s 2^-%.1f" % (
            name, x[1], "true" if x[0] else "false", x[2], expected, why, min(closeness, 999)))
    out.append("};")
    return out

# The options that write one table of their own: its array and its rows.
SINGLE_TABLES = {"--small-sine": ("smallSineCases", small_sine_cases),
                 "--log-margin": ("logMarginCases", log_margin_cases),
                 "--log-powers": ("logPowerCases", log_power_cases)}

def main():
    if len(sys.argv) == 2 and sys.argv[1] in SINGLE_TABLES:
        array, rows = SINGLE_TABLES[sys.argv[1]]
        out = ["// Generated by scripts/elementary/make_cases.py %s (mpmath at 400 bits); do"
               % sys.argv[1], "// not edit. Rows as in elementary_cases.inc.", ""]
        out += emit(array, rows())
        sys.stdout.write("\n".join(out) + "\n")
        return
    windows = int(sys.argv[1]) if len(sys.argv) > 1 else 2
    hard = search(windows) + sqrt_cases() + boundary_cases()
    ordinary = ordinary_cases(400)
    out = ["// Generated by scripts/elementary/make_cases.py (mpmath at 400 bits); do not edit.",
           "// Rows: function, argument (exponent, negative, significand), expected result",
           "// (exponent, negative, significand) or the fault code of the stop; the comment",
           "// gives how the row was found and -log2 of the value's relative distance from",
           "// the nearest halfway point between two Real6 values.", ""]
    out += emit("hardCases", hard)
    out.append("")
    out += emit("ordinaryCases", ordinary)
    sys.stdout.write("\n".join(out) + "\n")
    sys.stderr.write("%d hard rows, %d ordinary rows\n" % (len(hard), len(ordinary)))

if __name__ == "__main__":
    main()
