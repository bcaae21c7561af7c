#include "root_isolation.h"

#include <algorithm>
#include <optional>

#include "interval.h"
#include "interval_machine.h"
#include "methods.h"
#include "steps.h"

namespace sixbyte {
namespace {

using intervals::encloseFormula;
using intervals::IntervalReading;
using intervals::Refusal;

// The readings of the two signs; when both read the same function of x (the reading of x
// below zero differs only by the sign it takes as a step of its own), the reading of x >= 0
// serves every x and no piece is cut at zero.
struct Readings {
    IntervalReading positiveX;
    IntervalReading negativeX;
    bool oneFunction = false;
};

// Whether the steps of the reading below zero are those of the reading at or above zero with
// x's slot taken through one negation each time it is read.
bool sameFunction(const steps::Recording& positiveX, const steps::Recording& negativeX) {
    if (!positiveX.usable || !negativeX.usable ||
        positiveX.constants.size() != negativeX.constants.size()) {
        return false;
    }
    for (std::size_t i = 0; i < positiveX.constants.size(); ++i) {
        const steps::Constant& a = positiveX.constants[i];
        const steps::Constant& b = negativeX.constants[i];
        if (positiveX.text.substr(a.start - 1u, a.length) !=
            negativeX.text.substr(b.start - 1u, b.length)) {
            return false;
        }
    }
    // Walk both: a negation of slot 0 below zero stands for x itself.
    std::vector<int> meaning(steps::slotCapacity, -1);  // negative slot -> positive slot
    for (std::size_t i = 0; i <= positiveX.constants.size(); ++i) {
        meaning[i] = static_cast<int>(i);
    }
    meaning[0] = -2;  // |x|: never an operand of anything but a negation
    std::size_t p = 0;
    for (const steps::Step& step : negativeX.steps) {
        if (step.operation == steps::negation && step.left == 0) {
            meaning[step.target] = 0;
            continue;
        }
        if (p >= positiveX.steps.size()) {
            return false;
        }
        const steps::Step& other = positiveX.steps[p++];
        const bool two = steps::takesTwoOperands(step.operation);
        if (other.operation != step.operation || meaning[step.left] != other.left ||
            (two && meaning[step.right] != other.right)) {
            return false;
        }
        meaning[step.target] = other.target;
    }
    return p == positiveX.steps.size() && meaning[negativeX.result] == positiveX.result;
}

enum class PieceKind : std::uint8_t { rootFree, unique, exactLow, exactHigh, monotone, undecided };

struct Piece {
    Real6 low;
    Real6 high;
    PieceKind kind = PieceKind::undecided;
    UndecidedReason reason = UndecidedReason::none;
};

UndecidedReason reasonOf(Gap gap) {
    switch (gap) {
    case Gap::none:
        break;
    case Gap::noValue:
        return UndecidedReason::noValue;
    case Gap::division:
        return UndecidedReason::division;
    case Gap::pole:
        return UndecidedReason::pole;
    case Gap::jump:
        return UndecidedReason::jump;
    case Gap::overflow:
        return UndecidedReason::overflow;
    }
    return UndecidedReason::touching;
}

// The more telling of two reasons for one bracket.
UndecidedReason stronger(UndecidedReason a, UndecidedReason b) {
    const auto rank = [](UndecidedReason r) {
        switch (r) {
        case UndecidedReason::pole:
            return 8;
        case UndecidedReason::jump:
            return 7;
        case UndecidedReason::division:
            return 6;
        case UndecidedReason::noValue:
            return 5;
        case UndecidedReason::overflow:
            return 4;
        case UndecidedReason::unread:
            return 3;
        case UndecidedReason::rangeEnd:
            return 1;
        case UndecidedReason::budget:
            return 2;
        case UndecidedReason::touching:
            return 1;
        case UndecidedReason::none:
            break;
        }
        return 0;
    };
    return rank(b) > rank(a) ? b : a;
}

// f at a point, proven: its sign (0 when the enclosure holds zero or f may have no value
// there), and whether the enclosure is exactly [0, 0].
struct PointSign {
    int sign = 0;
    bool zero = false;
    Interval value = wholeLine();
};

PointSign pointSign(const IntervalReading& reading, Real6 x) {
    const Enclosure value = encloseFormula(reading, pointInterval(x), false).value;
    // A value beyond the range still has its sign (e^x); a gap of another kind may mean none.
    if (value.empty || (value.gap != Gap::none && value.gap != Gap::overflow)) {
        return {};
    }
    const Interval& v = value.value;
    return {signOf(v), isPoint(v) && isZero(v.low), v};
}

// [a.low, a.high] and [b.low, b.high] in common; nothing when they are apart.
std::optional<Interval> intersection(const Interval& a, const Interval& b) {
    if (!b.bounded) {
        return a;
    }
    const Interval both{a.low < b.low ? b.low : a.low, a.high < b.high ? a.high : b.high, true};
    if (both.high < both.low) {
        return std::nullopt;
    }
    return both;
}

// The number of [low, high] (0 < low <= high, or both below zero) with the fewest significant
// bits: where a root given by short constants (1.5, 0.25, 3) lies exactly, if anywhere.
Real6 simplestBetween(Real6 low, Real6 high) {
    if (low <= real6Zero && real6Zero <= high) {
        return real6Zero;
    }
    const bool below = high < real6Zero;
    const Real6 a = below ? absolute(high) : low;
    const Real6 b = below ? absolute(low) : high;
    for (int bits = 1; bits < real6SignificandBits; ++bits) {
        const int drop = real6SignificandBits - bits;
        const int exponent = static_cast<int>(a.exponent);
        if (exponent - drop < 1) {
            break;
        }
        const std::uint64_t kept = (a.significand >> drop) << drop;
        Real6 candidate = makeReal6(false, exponent, kept);
        if (candidate < a) {  // one unit of the kept bits up
            const Real6Result up =
                add(candidate,
                    makeReal6(false, exponent - (real6SignificandBits - 1 - drop), real6HiddenBit));
            candidate = up.ok() ? up.value : b;
        }
        if (candidate <= b) {
            return below ? negate(candidate) : candidate;
        }
    }
    return low;
}

class Isolator {
public:
    explicit Isolator(const Readings& readings) : readings_(readings) {}

    const IntervalReading& readingFor(Real6 low, Real6 high) const {
        if (readings_.oneFunction) {
            return readings_.positiveX;
        }
        return low < real6Zero || (isZero(low) && isZero(high) && low.negative != 0)
                   ? readings_.negativeX
                   : readings_.positiveX;
    }

    PointSign signAt(const IntervalReading& reading, Real6 x) {
        ++evaluations_;
        return pointSign(reading, x);
    }

    // What the enclosures over [low, high] prove: the plain one, the mean-value form and a
    // Newton step from the cut point where f is continuous with a bounded derivative, and
    // the signs at the ends where that derivative keeps away from 0. Both ends within one
    // reading.
    Piece classify(Real6 low, Real6 high) {
        ++evaluations_;
        const IntervalReading& reading = readingFor(low, high);
        Piece piece{low, high};
        const intervals::FormulaEnclosure f = encloseFormula(reading, {low, high, true}, true);
        if (f.value.empty || !holdsZero(f.value.value)) {
            piece.kind = PieceKind::rootFree;
            return piece;
        }
        piece.reason = reasonOf(f.value.gap);
        if (const std::optional<PieceKind> atZero = rootAtZero(low, high)) {
            piece.kind = *atZero;
            return piece;
        }
        if (f.value.gap != Gap::none || !f.derivative.bounded) {
            return piece;
        }
        const Interval x{low, high, true};
        const Real6 middle = cutPoint(low, high);
        const PointSign atMiddle = signAt(reading, middle);
        const bool monotone = !holdsZero(f.derivative);
        if (atMiddle.value.bounded) {
            const Interval offset = intervalSubtract(x, pointInterval(middle));
            const Interval meanValue =
                intervalAdd(atMiddle.value, intervalMultiply(f.derivative, offset));
            if (meanValue.bounded && !holdsZero(meanValue)) {
                piece.kind = PieceKind::rootFree;
                return piece;
            }
            if (monotone) {
                const Interval step = intervalSubtract(
                    pointInterval(middle), intervalDivide(atMiddle.value, f.derivative));
                const std::optional<Interval> kept = intersection(x, step);
                if (!kept) {
                    piece.kind = PieceKind::rootFree;
                    return piece;
                }
                if (step.bounded && low < step.low && step.high < high) {
                    piece.kind = PieceKind::unique;
                    return piece;
                }
            }
        }
        if (monotone) {
            piece.kind = endsKind(reading, low, high);
        }
        return piece;
    }

    // A piece that holds an exact root at 0: over each side of 0 without 0 itself, x keeps
    // its sign (Interval::sign), which the enclosure carries through; away from 0 on both
    // sides, the root at 0 is the piece's only one. x^3 has no slope to tell it, and below
    // 2^-128 no ends.
    std::optional<PieceKind> rootAtZero(Real6 low, Real6 high) {
        if (low == high || real6Zero < low || high < real6Zero ||
            !signAt(readingFor(real6Zero, real6Zero), real6Zero).zero) {
            return std::nullopt;
        }
        const auto rootFree = [&](Real6 a, Real6 b, int sign) {
            if (a == b) {
                return true;
            }
            const Enclosure rest =
                encloseFormula(readingFor(a, b), withSign({a, b, true}, sign), false).value;
            return rest.empty || !holdsZero(rest.value);
        };
        if (!rootFree(low, real6Zero, -1) || !rootFree(real6Zero, high, 1)) {
            return std::nullopt;
        }
        return isZero(low)    ? PieceKind::exactLow
               : isZero(high) ? PieceKind::exactHigh
                              : PieceKind::unique;
    }

    // A monotone piece by the proven signs of f at its ends.
    PieceKind endsKind(const IntervalReading& reading, Real6 low, Real6 high) {
        const PointSign atLow = signAt(reading, low);
        const PointSign atHigh = signAt(reading, high);
        if (atLow.sign * atHigh.sign == -1) {
            return PieceKind::unique;
        }
        if (atLow.sign == atHigh.sign && atLow.sign != 0) {
            return PieceKind::rootFree;  // one sign at both ends
        }
        if (atLow.zero && atHigh.sign != 0) {
            return PieceKind::exactLow;
        }
        if (atHigh.zero && atLow.sign != 0) {
            return PieceKind::exactHigh;
        }
        return PieceKind::monotone;  // a root at or next to an end
    }

    // Cuts [low, high] (within one reading) until every piece is decided, left to right. Each
    // cut classifies both halves, but for a piece with a gap whose left half comes out free of
    // roots: its right half keeps the gap and is cut on. Below 2^-24 of the range, a piece with
    // a gap is cut further only while one of its halves comes out decided, so that a region
    // where f has a gap throughout (no value, beyond the range) is not cut into pieces without
    // end, while a gap next to roots (x^2 has no value for |x| below 2^-63) is cut away from
    // them.
    void isolate(Real6 low, Real6 high) {
        std::vector<Piece> pending{classify(low, high)};
        const auto gapped = [](const Piece& p) {
            return p.kind == PieceKind::undecided && p.reason != UndecidedReason::touching;
        };
        while (!pending.empty()) {
            const Piece piece = pending.back();
            pending.pop_back();
            const bool open =
                piece.kind == PieceKind::undecided || piece.kind == PieceKind::monotone;
            const Real6 middle = cutPoint(piece.low, piece.high);
            if (!open || !wideEnough(piece.low, piece.high, middle, smallestWidth_)) {
                pieces_.push_back(piece);
                continue;
            }
            if (evaluations_ + 6 > isolationBudget) {
                pieces_.push_back(
                    {piece.low, piece.high, PieceKind::undecided, UndecidedReason::budget});
                continue;
            }
            const Piece left = classify(piece.low, middle);
            if (gapped(piece) && left.kind == PieceKind::rootFree) {
                pending.push_back({middle, piece.high, PieceKind::undecided, piece.reason});
                pending.push_back(left);
                continue;
            }
            const Piece right = classify(middle, piece.high);
            if (gapped(piece) && gapped(left) && gapped(right) &&
                !wideEnough(piece.low, piece.high, middle, smallestGapWidth_)) {
                pieces_.push_back(piece);
                continue;
            }
            pending.push_back(right);
            pending.push_back(left);
        }
    }

    void addUnread(Real6 low, Real6 high) {
        pieces_.push_back({low, high, PieceKind::undecided, UndecidedReason::unread});
    }

    // The root of a bracket of exactly one root narrowed: Newton steps from the cut point,
    // each followed by the cut that the proven sign of f there allows, until the root's
    // bracket is no wider than zerofind's 1E-10 or no step narrows it. f exactly 0 at a cut
    // point, or at the simplest number of the narrowed bracket, is the root itself.
    void narrow(RootBracket& bracket) {
        const IntervalReading& reading = readingFor(bracket.low, bracket.high);
        static const Real6 precision = rootIntervalTolerance();
        Interval x{bracket.low, bracket.high, true};
        const int lowSign = signAt(reading, x.low).sign;
        for (int i = 0; i < narrowingSteps && lowSign != 0; ++i) {
            const Real6Result width = subtract(x.high, x.low);
            const Real6 cut = cutPoint(x.low, x.high);
            if ((width.ok() && width.value <= precision) || !(x.low < cut && cut < x.high)) {
                break;
            }
            ++evaluations_;
            const Interval slope = encloseFormula(reading, x, true).derivative;
            const PointSign atCut = signAt(reading, cut);
            if (atCut.zero) {
                x = pointInterval(cut);
                break;
            }
            const Interval before = x;
            if (slope.bounded && !holdsZero(slope) && atCut.value.bounded) {
                const Interval step =
                    intervalSubtract(pointInterval(cut), intervalDivide(atCut.value, slope));
                x = intersection(x, step).value_or(x);
            }
            if (atCut.sign != 0 && x.low < cut && cut < x.high) {
                (atCut.sign == lowSign ? x.low : x.high) = cut;
            }
            if (x.low == before.low && x.high == before.high) {
                break;
            }
        }
        const Real6 simplest = simplestBetween(x.low, x.high);
        if (!isPoint(x) && signAt(reading, simplest).zero) {
            x = pointInterval(simplest);
        }
        bracket.rootLow = x.low;
        bracket.rootHigh = x.high;
        bracket.exact = isPoint(x) && signAt(reading, x.low).zero;
    }

    // A bracket of a jump or a pole cut on, keeping the half with the gap while the other
    // half is proven free of roots, down to a few neighbouring numbers; then f is enclosed over
    // them taken apart at the singular point (encloseFormulaSide): when neither side may be 0,
    // f has no root in the bracket, between the neighbouring numbers included. Gives whether
    // it did.
    bool decideBreak(RootBracket& bracket) {
        if (bracket.reason != UndecidedReason::jump && bracket.reason != UndecidedReason::pole) {
            return false;
        }
        Real6 low = bracket.low;
        Real6 high = bracket.high;
        for (int i = 0; i < breakSteps; ++i) {
            const Real6 cut = midpoint(low, high);
            if (!(low < cut && cut < high) || evaluations_ + 2 > isolationBudget) {
                break;
            }
            if (classify(low, cut).kind == PieceKind::rootFree) {
                low = cut;
            } else if (classify(cut, high).kind == PieceKind::rootFree) {
                high = cut;
            } else {
                break;
            }
        }
        const IntervalReading& reading = readingFor(low, high);
        for (const Side side : {Side::below, Side::above}) {
            evaluations_ += 1;
            const Enclosure part = intervals::encloseFormulaSide(reading, {low, high, true}, side);
            if (!part.empty && holdsZero(part.value)) {
                return false;
            }
        }
        bracket.low = low;
        bracket.high = high;
        bracket.status = BracketStatus::noRoot;
        return true;
    }

    // The pieces merged into brackets, each then narrowed (a root) or decided (a pole or a
    // jump) where it can be.
    std::vector<RootBracket> brackets() {
        std::vector<RootBracket> result = mergedPieces();
        for (RootBracket& bracket : result) {
            if (bracket.status == BracketStatus::unique && !bracket.exact) {
                narrow(bracket);
            } else if (bracket.status == BracketStatus::undecided) {
                decideBreak(bracket);
            }
        }
        return result;
    }

    // A run of undecided pieces, merged into one bracket while it is open.
    struct OpenRun {
        bool open = false;
        bool continuous = true;  // all monotone pieces
    };

    // Closes the open run at the back of result: a run of monotone pieces at the range's end
    // says so, and one within a reading is classified whole once more.
    void close(std::vector<RootBracket>& result, OpenRun& run) {
        if (!run.open) {
            return;
        }
        run.open = false;
        RootBracket& last = result.back();
        if (run.continuous && (last.low == from_ || last.high == to_)) {
            last.reason = UndecidedReason::rangeEnd;
        }
        if (run.continuous && sameReading(last.low, last.high)) {
            const Piece whole = classify(last.low, last.high);
            if (whole.kind == PieceKind::unique) {
                last.status = BracketStatus::unique;
                last.reason = UndecidedReason::none;
            } else if (whole.kind == PieceKind::rootFree) {
                result.pop_back();
            }
        }
    }

    // The decided pieces as brackets of their own, the undecided ones merged while they touch.
    std::vector<RootBracket> mergedPieces() {
        std::vector<RootBracket> result;
        OpenRun run;
        for (const Piece& piece : pieces_) {
            if (piece.kind != PieceKind::monotone && piece.kind != PieceKind::undecided) {
                close(result, run);
                if (piece.kind == PieceKind::unique) {
                    result.push_back({piece.low, piece.high, BracketStatus::unique});
                } else if (piece.kind != PieceKind::rootFree) {
                    const Real6 x = piece.kind == PieceKind::exactLow ? piece.low : piece.high;
                    if (result.empty() || !result.back().exact || !(result.back().low == x)) {
                        result.push_back(
                            {x, x, BracketStatus::unique, UndecidedReason::none, x, x, true});
                    }
                }
                continue;
            }
            const bool monotone = piece.kind == PieceKind::monotone;
            const UndecidedReason reason = monotone ? UndecidedReason::touching : piece.reason;
            if (run.open && result.back().high == piece.low) {
                result.back().high = piece.high;
                result.back().reason = stronger(result.back().reason, reason);
                run.continuous = run.continuous && monotone;
                continue;
            }
            close(result, run);
            result.push_back({piece.low, piece.high, BracketStatus::undecided, reason});
            run = {true, monotone};
        }
        close(result, run);
        return result;
    }

    // The point a piece is cut at: a little left of its middle, so that the round numbers a
    // halving would reach (1, 0.5, 0), where roots often lie exactly, are not met as ends.
    static Real6 cutPoint(Real6 a, Real6 b) {
        static const Real6 share = makeReal6(false, real6Bias - 2, 0xFFC0000000);  // 1023/2048
        const Real6Result width = subtract(b, a);
        if (width.ok()) {
            const Real6Result cut = add(a, multiply(width.value, share).value);
            if (cut.ok()) {
                return cut.value;
            }
        }
        return midpoint(a, b);
    }

    // (a + b) / 2 without leaving the range.
    static Real6 midpoint(Real6 a, Real6 b) {
        const Real6Result sum = add(a, b);
        if (sum.ok()) {
            return divide(sum.value, wholeToReal(2)).value;
        }
        return add(divide(a, wholeToReal(2)).value, divide(b, wholeToReal(2)).value).value;
    }

    // Whether a piece is still wide enough to cut: more than a few units in the last place of
    // its ends, and more than the least width given. A piece where f may have a gap (a pole,
    // a jump, no value) stops at 2^-24 of the range: a region where f leaves the numbers' range
    // or has no value throughout would otherwise be cut into pieces without end.
    static bool wideEnough(Real6 a, Real6 b, Real6 cut, Real6 least) {
        static const Real6 units = makeReal6(false, real6Bias - 37, real6HiddenBit);  // 2^-37
        if (!(a < cut && cut < b)) {
            return false;
        }
        const Real6Result width = subtract(b, a);
        if (!width.ok()) {
            return true;
        }
        const Real6 magnitude = absolute(a) < absolute(b) ? absolute(b) : absolute(a);
        return width.value > multiply(magnitude, units).value && width.value > least;
    }

    // The least widths: 2^-60 of the range for a piece without a gap (near zero, where the
    // units vanish), 2^-24 for one with a gap.
    void setRange(Real6 from, Real6 to) {
        from_ = from;
        to_ = to;
        const Real6Result width = subtract(to, from);
        const auto share = [&](int power) {
            return width.ok()
                       ? multiply(width.value, makeReal6(false, real6Bias - power, real6HiddenBit))
                             .value
                       : makeReal6(false, real6MaxExponent - power, real6HiddenBit);
        };
        smallestWidth_ = share(60);
        smallestGapWidth_ = share(24);
    }

private:
    bool sameReading(Real6 low, Real6 high) const {
        return readings_.oneFunction || !(low < real6Zero && high > real6Zero);
    }

    const Readings& readings_;
    Real6 from_;
    Real6 to_;
    Real6 smallestWidth_;
    Real6 smallestGapWidth_;
    static constexpr int narrowingSteps = 80;
    static constexpr int breakSteps = 16;
    std::vector<Piece> pieces_;
    int evaluations_ = 0;
};

}  // namespace

namespace {

// The isolation over the readings of the two signs of x.
RootIsolation isolateReadings(const steps::Recording& positiveX, const steps::Recording& negativeX,
                              Real6 from, Real6 to) {
    RootIsolation result;
    Readings readings{intervals::readyReading(positiveX, false),
                      intervals::readyReading(negativeX, true), false};
    const bool needsNegative = from < real6Zero;
    const bool needsPositive = to >= real6Zero;
    if ((needsNegative && readings.negativeX.refusal == Refusal::random) ||
        (needsPositive && readings.positiveX.refusal == Refusal::random)) {
        result.status = IsolationStatus::random;
        return result;
    }
    readings.oneFunction = readings.positiveX.refusal == Refusal::none &&
                           readings.negativeX.refusal == Refusal::none &&
                           sameFunction(positiveX, negativeX);
    Isolator isolator(readings);
    isolator.setRange(from, to);
    const auto part = [&](Real6 low, Real6 high, const IntervalReading& reading) {
        if (reading.refusal != Refusal::none) {
            isolator.addUnread(low, high);
        } else {
            isolator.isolate(low, high);
        }
    };
    if (readings.oneFunction || !needsNegative) {
        part(from, to, needsNegative ? readings.negativeX : readings.positiveX);
    } else if (!needsPositive) {
        part(from, to, readings.negativeX);
    } else {
        part(from, real6Zero, readings.negativeX);
        part(real6Zero, to, readings.positiveX);
    }
    result.brackets = isolator.brackets();
    result.restRootFree = true;
    // Whether an angle of SIN or COS may reach 2 pi: one enclosure over each sign's part.
    const auto largeAngle = [&](Real6 low, Real6 high, const IntervalReading& reading) {
        return reading.refusal == Refusal::none &&
               encloseFormula(reading, {low, high, true}, false).largeAngle;
    };
    if (readings.oneFunction || !needsNegative || !needsPositive) {
        result.largeAngle = largeAngle(
            from, to,
            readings.oneFunction || !needsNegative ? readings.positiveX : readings.negativeX);
    } else {
        result.largeAngle = largeAngle(from, real6Zero, readings.negativeX) ||
                            largeAngle(real6Zero, to, readings.positiveX);
    }
    return result;
}

}  // namespace

RootIsolation isolateRoots(const PreparedFormula& formula, Real6 from, Real6 to) noexcept {
    return isolateReadings(steps::recordingOf(formula, false), steps::recordingOf(formula, true),
                           from, to);
}

}  // namespace sixbyte
