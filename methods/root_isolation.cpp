#include "root_isolation.h"

#include <algorithm>

#include "interval.h"
#include "interval_machine.h"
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

enum class PieceKind : std::uint8_t { rootFree, unique, monotone, undecided };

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

// The sign of f at a point, proven: 1, -1, or 0 when the enclosure holds zero or f may have
// no value there.
int signAt(const IntervalReading& reading, Real6 x) {
    const Enclosure value = encloseFormula(reading, pointInterval(x), false).value;
    if (value.empty || value.gap != Gap::none) {
        return 0;
    }
    return positive(value.value) ? 1 : negative(value.value) ? -1 : 0;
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

    // What one evaluation over [low, high] proves. Both ends within one reading.
    Piece classify(Real6 low, Real6 high) {
        ++evaluations_;
        const IntervalReading& reading = readingFor(low, high);
        Piece piece{low, high};
        const intervals::FormulaEnclosure f = encloseFormula(reading, {low, high, true}, true);
        if (f.value.empty || (f.value.value.bounded && !holdsZero(f.value.value))) {
            piece.kind = PieceKind::rootFree;
            return piece;
        }
        piece.reason = reasonOf(f.value.gap);
        if (f.value.gap == Gap::none && f.derivative.bounded && !holdsZero(f.derivative)) {
            const int atLow = signAt(reading, low);
            const int atHigh = signAt(reading, high);
            if (atLow * atHigh == -1) {
                piece.kind = PieceKind::unique;
            } else if (atLow == atHigh && atLow != 0) {
                piece.kind = PieceKind::rootFree;  // monotone, one sign at both ends
            } else {
                piece.kind = PieceKind::monotone;  // a root at or next to an end
            }
            return piece;
        }
        return piece;
    }

    // Cuts [low, high] (within one reading) until every piece is decided, left to right. Each
    // cut classifies both halves at once: below 2^-24 of the range, a piece with a gap is cut
    // further only while one of its halves comes out decided, so that a region where f has a
    // gap throughout (no value, beyond the range) is not cut into pieces without end, while a
    // gap next to roots (x^2 has no value for |x| below 2^-63) is cut away from them.
    void isolate(Real6 low, Real6 high) {
        std::vector<Piece> pending{classify(low, high)};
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
            if (evaluations_ + 2 > isolationBudget) {
                pieces_.push_back(
                    {piece.low, piece.high, PieceKind::undecided, UndecidedReason::budget});
                continue;
            }
            const Piece left = classify(piece.low, middle);
            const Piece right = classify(middle, piece.high);
            const auto gapped = [](const Piece& p) {
                return p.kind == PieceKind::undecided && p.reason != UndecidedReason::touching;
            };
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

    // The pieces merged into brackets; a run of pieces not decided on their own is tried
    // once more as a whole.
    // A bracket of exactly one root halved by the proven signs of f at its cut points, down to
    // 2^-12 of the range (the width of the search grid's steps): a narrower bracket says more,
    // and the one root stays in the half whose ends have opposite signs.
    void narrow(RootBracket& bracket) {
        const IntervalReading& reading = readingFor(bracket.low, bracket.high);
        const int lowSign = signAt(reading, bracket.low);
        for (int i = 0; i < narrowingSteps && bracket.high > bracket.low; ++i) {
            const Real6Result width = subtract(bracket.high, bracket.low);
            if (width.ok() && width.value <= narrowWidth_) {
                return;
            }
            const Real6 cut = cutPoint(bracket.low, bracket.high);
            if (!(bracket.low < cut && cut < bracket.high)) {
                return;
            }
            const int sign = signAt(reading, cut);
            if (sign == 0) {
                return;
            }
            (sign == lowSign ? bracket.low : bracket.high) = cut;
        }
    }

    std::vector<RootBracket> brackets() {
        std::vector<RootBracket> result;
        bool open = false;
        bool continuous = true;  // the open run is all monotone pieces
        const auto close = [&] {
            if (!open) {
                return;
            }
            open = false;
            RootBracket& last = result.back();
            if (continuous && (last.low == from_ || last.high == to_)) {
                last.reason = UndecidedReason::rangeEnd;
            }
            if (continuous && sameReading(last.low, last.high)) {
                const Piece whole = classify(last.low, last.high);
                if (whole.kind == PieceKind::unique) {
                    last.status = BracketStatus::unique;
                    last.reason = UndecidedReason::none;
                } else if (whole.kind == PieceKind::rootFree) {
                    result.pop_back();
                }
            }
        };
        for (const Piece& piece : pieces_) {
            if (piece.kind == PieceKind::rootFree) {
                close();
                continue;
            }
            if (piece.kind == PieceKind::unique) {
                close();
                result.push_back({piece.low, piece.high, BracketStatus::unique});
                continue;
            }
            const UndecidedReason reason =
                piece.kind == PieceKind::monotone ? UndecidedReason::touching : piece.reason;
            if (open && result.back().high == piece.low) {
                result.back().high = piece.high;
                result.back().reason = stronger(result.back().reason, reason);
                continuous = continuous && piece.kind == PieceKind::monotone;
                continue;
            }
            close();
            result.push_back({piece.low, piece.high, BracketStatus::undecided, reason});
            open = true;
            continuous = piece.kind == PieceKind::monotone;
        }
        close();
        for (RootBracket& bracket : result) {
            if (bracket.status == BracketStatus::unique) {
                narrow(bracket);
            }
        }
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
        narrowWidth_ = share(12);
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
    Real6 narrowWidth_;
    static constexpr int narrowingSteps = 80;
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
