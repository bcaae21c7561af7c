// The interval machine: the steps of one reading of a formula (steps.h) run on intervals of
// x instead of points, with the derivative carried forward beside each value. The result
// encloses the formula over the real numbers, as the language defines its operators and
// functions, for every real x in the interval, and its derivative wherever the formula is
// continuous there. Internal to the engine and to the methods built on it; not installed.
//
// The constants are enclosed as the decimal numbers their texts write, not as their Real6
// roundings. The slot of x holds the number the reading took for it: x itself for points of
// zero and above, |x| for points below zero, whose minus sign the reading took as an
// operation of its own.
#pragma once

#include <cstdint>
#include <vector>

#include "enclosures.h"
#include "interval.h"
#include "steps.h"

namespace sixbyte::intervals {

// Why a reading gives no enclosure at all.
enum class Refusal : std::uint8_t {
    none,
    unread,  // the sign's points are read one by one (the recording is not usable), or a fault
             // of the text stops the reading
    random,  // RND: f is no function of x
};

// A reading made ready for intervals: its steps and its constants enclosed once.
struct IntervalReading {
    const steps::Recording* recording = nullptr;
    bool negativeX = false;
    Refusal refusal = Refusal::unread;
    std::vector<Interval> constants;  // slots 1 to constants.size()
};

IntervalReading readyReading(const steps::Recording& recording, bool negativeX);

// The formula over an interval of x: its values, and its derivative (the whole line when no
// bound was found, or not asked for).
struct FormulaEnclosure {
    Enclosure value;
    Interval derivative = wholeLine();
    // Whether SIN or COS may take an angle of 2 pi or more in magnitude: there the six-byte
    // functions reduce the angle in six-byte steps and leave the real sine and cosine.
    bool largeAngle = false;
};

// x within the reading's sign (both ends at or above zero for the reading of x >= 0, at or
// below for the other).
FormulaEnclosure encloseFormula(const IntervalReading& reading, const Interval& x,
                                bool withDerivative);

// The formula over x taken apart at one singular point: the first division whose divisor may
// be 0 over x, or INT or FRAC jumping once, gives its value over one side of that point only
// (encloseQuotientSide, encloseJumpSide), and the steps after it go on from there. The two
// sides' enclosures together enclose f over x. Without such a step, the plain enclosure.
Enclosure encloseFormulaSide(const IntervalReading& reading, const Interval& x, Side side);

// The constant's value as the decimal number of its text (0 for a text the reading refuses).
Interval constantInterval(std::string_view text);

}  // namespace sixbyte::intervals
