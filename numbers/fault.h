// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 the sixbyte team
// The numeric faults and where they arise: the vocabulary that the number layer and the
// formula engine give their callers. Nothing here ends a program; the programs' runtime-error
// stop shows a fault as "Runtime error NNN at UUUU:SSSS." with NNN the code and UUUU:SSSS the
// site, and ends with the code as the exit code. (The programs' own faults, of the console
// and of memory, have their codes and sites in the program frame.)
#pragma once

#include <cstdint>

namespace sixbyte {

// What an operation on Real6 values met beside its rounded value, as the exception flags of
// a floating-point core do. An operation with a status other than ok gives zero as its value.
enum class Real6Status : std::uint8_t {
    ok,
    overflow,          // the rounded magnitude is 2^127 or more
    divisionByZero,    // a divisor of zero
    invalidOperation,  // a square root of a negative value, a logarithm of zero or below, a
                       // truncation outside the 32-bit range
};

// What the rounding of an operation met beside its status, as the sticky flags of a
// floating-point core: bits of Real6Result::flags, meaningful with status ok (an exponential
// of a negative argument also sets real6Underflow beside its overflow status, see real6.h).
// Inexact: the value is not the exact result. Set by the elementary functions (square root,
// logarithm, exponential, sine, cosine, arctangent) and with every underflow; the sums,
// products and quotients leave it clear otherwise (their fast paths do not test the dropped
// bits), and so do the number texts.
inline constexpr std::uint8_t real6Inexact = 1;
// Underflow: a nonzero result below 2^-128 became 0 (the number texts: a text of a value other
// than 0 read as 0).
inline constexpr std::uint8_t real6Underflow = 2;

// The codes of the runtime-error stop for the faults of numbers and formulas; each is also
// the exit code.
enum FaultCode : std::uint8_t {
    faultDivisionByZero = 200,
    faultStackOverflow = 202,  // a formula nested too deeply
    faultOverflow = 205,
    faultInvalidOperation = 207,
};

// The runtime-error code of a status other than ok.
constexpr std::uint8_t faultCodeOf(Real6Status status) noexcept {
    switch (status) {
    case Real6Status::divisionByZero:
        return faultDivisionByZero;
    case Real6Status::overflow:
        return faultOverflow;
    case Real6Status::invalidOperation:
    case Real6Status::ok:
        break;
    }
    return faultInvalidOperation;
}

// Where a fault arose, shown in the runtime-error message as "UUUU:SSSS": the high 16 bits
// (UUUU) name the unit, the low 16 bits (SSSS) the place within it.
enum class FaultSite : std::uint32_t {
    none = 0,
    // 0001: Real6 arithmetic
    realAdd = 0x0001'0001,
    realMultiply = 0x0001'0002,
    realDivide = 0x0001'0003,
    realTruncate = 0x0001'0004,
    realRounding = 0x0001'0005,  // the last rounding of a function that has no fault
    // 0002: elementary functions
    realSquareRoot = 0x0002'0001,
    realNaturalLog = 0x0002'0002,
    realExponential = 0x0002'0003,
    // 0003: formula engine
    formulaNesting = 0x0003'0001,
    // 0004 and 0005 are the program frame's (stop.h)
};

}  // namespace sixbyte
