// The one reader of a formula text (reader.cpp), with its two ways of handing on the steps it
// meets: run each at once on Real6 values (the definition at one point), or record them for a
// machine to run later. Internal to the engine.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "formula.h"
#include "machine.h"
#include "numtext.h"
#include "steps.h"
#include "text_forms.h"

namespace sixbyte::reader {

// The number text of x is the exponential form with 11 digits: after its sign, 16 characters.
inline constexpr int xDigitsLength = 16;

// Where the number text of x was written into the text: the 1-based columns of its first
// character after the sign, increasing.
using XColumns = std::span<const std::uint8_t>;

// What reading a text at one point gives: the value, or the first fault.
struct Outcome {
    Real6 value;
    FaultRecord fault;  // kind none when value is good
};

// Reads the text and runs each step as it is met; the first fault ends the reading. Where the
// number text of x stands alone at one of its columns, its value is that of xForm's digits.
Outcome readAndRun(EvaluationContext& context, std::string_view text, XColumns xColumns,
                   const RealTextForm* xForm) noexcept;

// Reads the text and records its steps, with x in slot 0, into recording (text, constants,
// steps, result). The recording is usable when the same steps stand for every x whose number
// text of the same length is written at xColumns: not when a number joins x's text, or when
// the steps need more slots than a machine holds.
void readAndRecord(std::string_view text, XColumns xColumns, steps::Recording& recording) noexcept;

}  // namespace sixbyte::reader
